#include "store/PrivateStoreFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Clears the group and other bits of path when it is there, belongs to the user and is of the
// kind wanted; a link is never followed.
void takeOthersAccessAway(const QString &path, bool folder)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    if (::lstat(name.constData(), &info) != 0 || info.st_uid != ::geteuid())
        return;
    if (folder ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode))
        return;
    if ((info.st_mode & 077) != 0)
        ::chmod(name.constData(), info.st_mode & 07700);
}

} // namespace

Result<> PrivateStoreFiles::makeFolder(const QString &folder)
{
    // The folders above the application-data folder (~/.local/share) are the system's and the
    // user's, and stay as they are.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString cleaned = QDir::cleanPath(folder);
    if (!QDir().mkpath(dataHome))
        return Failure{
            QStringLiteral("the folder %1 cannot be made").arg(QDir::toNativeSeparators(dataHome))};
    const QString relative = QDir(dataHome).relativeFilePath(cleaned);
    if (relative.startsWith(QLatin1StringView("..")) || QDir::isAbsolutePath(relative))
        return Failure{QStringLiteral("the folder %1 is not in the application-data folder")
                           .arg(QDir::toNativeSeparators(cleaned))};
    QString path = dataHome;
    for (const QString &part : relative.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1StringView("."))
            continue;
        path = QDir(path).filePath(part);
        const QByteArray name = QFile::encodeName(path);
        if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
            return Failure{QStringLiteral("the folder %1 cannot be made: %2")
                               .arg(QDir::toNativeSeparators(path), qt_error_string(errno))};
        takeOthersAccessAway(path, true);
    }
    return success();
}

void PrivateStoreFiles::keepPrivate(const QString &databasePath)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        takeOthersAccessAway(databasePath + QLatin1StringView(suffix), false);
}
