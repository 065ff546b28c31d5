#pragma once

#include "util/Result.h"

#include <QFile>
#include <QString>

#include <memory>

// An output file written under a temporary name in the folder of the file it makes or
// replaces, and put under that name only by commit(): a failure, a cancel or destruction
// without commit leaves nothing new behind and an existing file unchanged.
//
// What the name may stand for: nothing (a new file, with the permissions the umask leaves), a
// regular file (replaced; the new one keeps its permission bits and owner), or a symbolic link
// to one (the file it points to is replaced, the link stays). A folder, a device, a FIFO, a
// socket or a link to nothing is refused before anything is written.
//
// The temporary file is hidden and names the file it is for and the writer's process. Such
// files that a writer of this program left behind (killed before it could remove them) are
// removed the first time a run writes into their folder, once they are stale: see
// staleAfterSeconds. A name longer than the file system takes is refused as too long.
//
// Writers paint on device() (a PDF) or write by temporaryPath() (a library that opens the file
// itself); either way the file's content must be complete before commit(). Move-only; one
// thread at a time.
class StagedFile
{
public:
    // What becomes of a file already under the name: replaced by commit(), or kept, the new
    // file then refused (a file the program names itself never takes the place of another).
    enum class Existing { Replace, Keep };

    // A temporary file untouched for this long whose writer's process is gone is left over.
    static constexpr long staleAfterSeconds = 3600;

    // Checks the name and creates the temporary file, open for writing. A failure's message
    // names the file and says what is wrong.
    static Result<StagedFile> create(const QString &path, Existing existing = Existing::Replace);

    StagedFile(StagedFile &&other) noexcept;
    StagedFile &operator=(StagedFile &&) = delete;
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;
    ~StagedFile();

    // The name as given, for messages.
    const QString &path() const { return m_path; }
    const QString &temporaryPath() const { return m_temporaryPath; }
    // The folder the file is written in.
    QString folder() const;
    QFileDevice &device() { return *m_file; }
    // Whether the disk of the folder has no room left: what a writer that failed by path (and
    // gives no system error of its own) tells the operator.
    bool folderIsFull() const;

    // Puts the written file under its name (on disk first), replacing the file there; with
    // Existing::Keep, refused when a file has taken the name meanwhile.
    Result<> commit();
    // Removes the temporary file now.
    void cancel();

    // Writes a copy of the file source under path, by the same rules.
    static Result<> copy(const QString &source, const QString &path);

    // Removes the temporary file of every StagedFile not yet committed. Safe in a signal
    // handler: a process that must end at once leaves no half-written file behind.
    static void removeUnfinished() noexcept;

private:
    StagedFile() = default;

    QString m_path;
    QString m_target; // the file that commit() replaces: the path, or the file a link points to
    QString m_temporaryPath;
    std::unique_ptr<QFile> m_file;
    int m_slot = -1; // in the table that removeUnfinished() reads
    Existing m_existing = Existing::Replace;
};
