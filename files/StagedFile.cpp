#include "files/StagedFile.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The temporary files not yet committed, as plain bytes a signal handler may read.
struct PendingFile
{
    enum State { Free, Filling, Pending };
    std::atomic<int> state = Free;
    char path[4096];
};
std::array<PendingFile, 32> pendingFiles;
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler reads the table");

// A slot holding path, or -1 when the table is full or the path too long for it.
int notePending(const QByteArray &path)
{
    if (path.size() >= qsizetype(sizeof PendingFile::path))
        return -1;
    for (int i = 0; i < int(pendingFiles.size()); ++i) {
        int expected = PendingFile::Free;
        if (!pendingFiles[i].state.compare_exchange_strong(expected, PendingFile::Filling))
            continue;
        std::memcpy(pendingFiles[i].path, path.constData(), size_t(path.size()) + 1);
        pendingFiles[i].state = PendingFile::Pending;
        return i;
    }
    return -1;
}

void forget(int slot)
{
    if (slot >= 0)
        pendingFiles[slot].state = PendingFile::Free;
}

// The system's text for an error, said plainly where the operator can act on it.
QString systemText(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return QStringLiteral("the disk is full");
    return qt_error_string(error);
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString kindOf(mode_t mode)
{
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("device");
    if (S_ISFIFO(mode))
        return QStringLiteral("FIFO");
    if (S_ISSOCK(mode))
        return QStringLiteral("socket");
    return QStringLiteral("special file");
}

// The file that path stands for: itself, or the file its links point to, and what it is when
// there is one to replace.
struct Target
{
    QString path;
    std::optional<struct stat> existing;
};

// Refuses what is neither a regular file nor nothing.
Result<Target> targetOf(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QByteArray name = QFile::encodeName(absolute);
    struct stat link = {};
    if (::lstat(name.constData(), &link) != 0) {
        if (errno != ENOENT)
            return Failure{QStringLiteral("%1 cannot be looked at: %2")
                               .arg(native(path), qt_error_string(errno))};
        return Target{absolute, std::nullopt}; // nothing there: a new file
    }
    QString target = absolute;
    QString described = native(path);
    if (S_ISLNK(link.st_mode)) {
        target = QFileInfo(absolute).canonicalFilePath();
        if (target.isEmpty())
            return Failure{
                QStringLiteral("%1 is a symbolic link that points to nothing.").arg(native(path))};
        described = QStringLiteral("%1, a link to %2,").arg(native(path), native(target));
    }
    struct stat existing = {};
    if (::stat(QFile::encodeName(target).constData(), &existing) != 0)
        return Failure{
            QStringLiteral("%1 cannot be looked at: %2").arg(described, qt_error_string(errno))};
    if (S_ISDIR(existing.st_mode))
        return Failure{QStringLiteral("%1 is a folder, not a file.").arg(described)};
    if (!S_ISREG(existing.st_mode))
        return Failure{QStringLiteral("%1 is not a regular file (it is a %2) and is left as it is.")
                           .arg(described, kindOf(existing.st_mode))};
    return Target{target, existing};
}

// The longest file name the folder's file system takes.
qsizetype longestName(const QString &folder)
{
    const long longest = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return longest > 0 ? qsizetype(longest) : 255;
}

// A temporary file's name: hidden, the name it is for, the writer's process and a random part,
// ".<name>.tavovl-<pid>-<8 hex digits>.part". The name's end is left out where the whole would
// be longer than the file system takes.
QString temporaryName(const QString &fileName, qsizetype longest)
{
    const QString tail = QStringLiteral(".tavovl-%1-%2.part")
                             .arg(qint64(::getpid()))
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    QString name = fileName;
    while (!name.isEmpty() && 1 + QFile::encodeName(name).size() + tail.size() > longest)
        name.chop(name.size() >= 2 && name.at(name.size() - 1).isLowSurrogate() ? 2 : 1);
    return u'.' + name + tail;
}

// A temporary file left by a writer of this program that ended without finishing (killed, or
// its machine stopped): a regular file of the user's, named as temporaryName() names them,
// untouched for an hour, whose writer's process is no longer running on this machine. A writer
// at work changes its file far more often than that; one on another machine that shares the
// folder and happens to have a process of that number here keeps its file.
bool isStale(const QString &folder, const QString &name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\..*\\.tavovl-([0-9]+)-[0-9a-f]{8}\\.part$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return false;
    bool isNumber = false;
    const qint64 pid = match.captured(1).toLongLong(&isNumber);
    if (!isNumber || pid <= 0 || pid > std::numeric_limits<pid_t>::max() || pid == ::getpid())
        return false;
    struct stat info = {};
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
    if (::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid())
        return false;
    if (::time(nullptr) - info.st_mtime < StagedFile::staleAfterSeconds)
        return false;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// Removes the stale temporary files of the folder, once a run for each folder written into.
void removeStale(const QString &folder)
{
    static QMutex mutex;
    static QSet<QString> swept;
    {
        const QMutexLocker lock(&mutex);
        if (swept.contains(folder))
            return;
        swept.insert(folder);
    }
    const QStringList names = QDir(folder).entryList({QStringLiteral(".*.part")},
                                                     QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (isStale(folder, name))
            ::unlink(QFile::encodeName(QDir(folder).filePath(name)).constData());
    }
}

// A new, hidden file beside target, created exclusively (never through an existing file or
// link) with the permissions the umask leaves.
Result<std::unique_ptr<QFile>> createBeside(const QString &target)
{
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return Failure{QStringLiteral("The folder %1 does not exist.").arg(native(folder))};
    const qsizetype longest = longestName(folder);
    removeStale(folder);
    for (int attempt = 0; attempt < 16; ++attempt) {
        auto file =
            std::make_unique<QFile>(QDir(folder).filePath(temporaryName(info.fileName(), longest)));
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file;
        if (file->exists())
            continue;
        return Failure{QStringLiteral("No file can be written in the folder %1: %2")
                           .arg(native(folder), file->errorString())};
    }
    return Failure{
        QStringLiteral("No temporary file name is free in the folder %1.").arg(native(folder))};
}

// Gives the written file its name: rename() replaces an existing file in one step (QFile::rename
// would refuse it); without replacing, the name is taken only while it is free, by
// renameat2()'s RENAME_NOREPLACE or, where the file system lacks it, a hard link.
bool putInPlace(const QByteArray &from, const QByteArray &to, bool replace)
{
    if (replace)
        return std::rename(from.constData(), to.constData()) == 0;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

} // namespace

Result<StagedFile> StagedFile::create(const QString &path, Existing existing)
{
    const QFileInfo info(path);
    const qsizetype longest = longestName(info.absolutePath());
    const qsizetype length = QFile::encodeName(info.fileName()).size();
    if (length > longest)
        return Failure{QStringLiteral("The name %1 is too long: the folder %2 takes file names of "
                                      "at most %3 bytes, and this one has %4.")
                           .arg(info.fileName(), native(info.absolutePath()))
                           .arg(longest)
                           .arg(length)};
    const Result<Target> target = targetOf(path);
    if (!target)
        return Failure{target.error()};
    if (existing == Existing::Keep && target->existing)
        return Failure{QStringLiteral("%1 already exists and is left as it is.").arg(native(path))};
    Result<std::unique_ptr<QFile>> file = createBeside(target->path);
    if (!file)
        return Failure{file.error()};

    StagedFile staged;
    staged.m_path = path;
    staged.m_target = target->path;
    staged.m_file = std::move(*file);
    staged.m_temporaryPath = staged.m_file->fileName();
    staged.m_existing = existing;
    staged.m_slot = notePending(QFile::encodeName(staged.m_temporaryPath));
    if (const std::optional<struct stat> &existing = target->existing) {
        // The owner first: a change of owner clears the set-user-ID and set-group-ID bits.
        const int fd = staged.m_file->handle();
        struct stat created = {};
        ::fstat(fd, &created);
        if ((created.st_uid != existing->st_uid || created.st_gid != existing->st_gid) &&
            ::fchown(fd, existing->st_uid, existing->st_gid) != 0)
            return Failure{QStringLiteral("%1 belongs to another user and cannot be replaced "
                                          "keeping its owner: %2")
                               .arg(native(path), qt_error_string(errno))};
        if (::fchmod(fd, existing->st_mode & 07777) != 0)
            return Failure{QStringLiteral("%1 cannot be replaced keeping its permissions: %2")
                               .arg(native(path), qt_error_string(errno))};
    }
    return staged;
}

StagedFile::StagedFile(StagedFile &&other) noexcept
    : m_path(std::move(other.m_path)), m_target(std::move(other.m_target)),
      m_temporaryPath(std::exchange(other.m_temporaryPath, QString())),
      m_file(std::move(other.m_file)), m_slot(std::exchange(other.m_slot, -1)),
      m_existing(other.m_existing)
{
}

StagedFile::~StagedFile()
{
    cancel();
}

bool StagedFile::folderIsFull() const
{
    struct statvfs space = {};
    return ::statvfs(QFile::encodeName(folder()).constData(), &space) == 0 && space.f_bavail == 0;
}

QString StagedFile::folder() const
{
    return QFileInfo(m_target).absolutePath();
}

Result<> StagedFile::commit()
{
    if (m_temporaryPath.isEmpty())
        return Failure{QStringLiteral("The file %1 was given up.").arg(native(m_path))};
    // On disk before it takes the name: a crash after the rename never leaves an empty file.
    const bool written = m_file->flush() && ::fdatasync(m_file->handle()) == 0;
    const int writeError = errno;
    m_file->close();
    if (!written) {
        cancel();
        return Failure{QStringLiteral("The file %1 could not be written: %2")
                           .arg(native(m_path), systemText(writeError))};
    }
    if (!putInPlace(QFile::encodeName(m_temporaryPath), QFile::encodeName(m_target),
                    m_existing == Existing::Replace)) {
        const int renameError = errno;
        cancel();
        if (renameError == EEXIST)
            return Failure{
                QStringLiteral("%1 already exists and is left as it is.").arg(native(m_path))};
        return Failure{QStringLiteral("The file %1 could not be put in place: %2")
                           .arg(native(m_path), systemText(renameError))};
    }
    m_temporaryPath.clear();
    forget(std::exchange(m_slot, -1));
    return success();
}

void StagedFile::cancel()
{
    if (m_file)
        m_file->close();
    if (!m_temporaryPath.isEmpty())
        QFile::remove(m_temporaryPath);
    m_temporaryPath.clear();
    forget(std::exchange(m_slot, -1));
}

Result<> StagedFile::copy(const QString &source, const QString &path)
{
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        return Failure{QStringLiteral("The file %1 cannot be read: %2")
                           .arg(native(source), from.errorString())};
    Result<StagedFile> to = create(path);
    if (!to)
        return Failure{to.error()};
    char buffer[64 * 1024];
    for (;;) {
        const qint64 got = from.read(buffer, sizeof buffer);
        if (got < 0)
            return Failure{QStringLiteral("The file %1 cannot be read: %2")
                               .arg(native(source), from.errorString())};
        if (got == 0)
            break;
        if (to->device().write(buffer, got) != got)
            return Failure{QStringLiteral("The file %1 could not be written: %2")
                               .arg(native(path), to->device().errorString())};
    }
    return to->commit();
}

void StagedFile::removeUnfinished() noexcept
{
    for (PendingFile &file : pendingFiles) {
        if (file.state.load() == PendingFile::Pending)
            ::unlink(file.path);
    }
}
