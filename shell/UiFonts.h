#pragma once

#include <QFont>
#include <QString>

// Fonts named by the screen designs, mapped to the Debian fonts that stand in for them
// (Liberation for Arial and Times New Roman, Comic Neue, DejaVu Sans). Any thread.
namespace UiFonts {
QFont font(const QString &face, double points, bool bold = false, bool italic = false,
           bool underline = false);
} // namespace UiFonts
