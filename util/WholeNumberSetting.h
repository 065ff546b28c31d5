#pragma once

#include <QString>

// A whole-number setting of the user's configuration file (QSettings of the application):
// its value when it is a whole number from low to high, otherwise the fallback, so that a
// mistyped file never stops the program. Any thread that may make a QSettings.
int wholeNumberSetting(const QString &key, int low, int high, int fallback);
