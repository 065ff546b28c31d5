#include "util/WholeNumberSetting.h"

#include <QSettings>

int wholeNumberSetting(const QString &key, int low, int high, int fallback)
{
    bool ok = false;
    const int value = QSettings().value(key).toInt(&ok);
    return ok && value >= low && value <= high ? value : fallback;
}
