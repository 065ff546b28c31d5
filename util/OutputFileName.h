#pragma once

#include "util/Result.h"

#include <QFileInfo>
#include <QString>

// The commands' --output names a file of the kind they write; a name with another ending, or
// the ending alone, is refused before anything is read or written, so that a mistyped name
// leaves nothing behind.
inline Result<> checkOutputFileName(const QString &path, const QString &suffix)
{
    const QString ending = u'.' + suffix;
    if (QFileInfo(path).fileName().compare(ending, Qt::CaseInsensitive) == 0)
        return Failure{
            QStringLiteral("--output needs a file name before %1, such as schools%1").arg(ending)};
    if (path.endsWith(ending, Qt::CaseInsensitive))
        return success();
    return Failure{
        QStringLiteral("--output wants a file name ending in %1, not %2").arg(ending, path)};
}
