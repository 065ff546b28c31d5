#pragma once

#include <QString>

// A file written under a temporary name beside its final name and renamed into place only
// when complete, so that a failed write never leaves a half-written file under the final name.
// Owned by the writer for one write; one thread at a time.
class StagedFile
{
public:
    // Reserves a new, hidden temporary name in the folder of finalPath.
    explicit StagedFile(const QString &finalPath);
    // Removes the temporary file unless commit() succeeded.
    ~StagedFile();
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    // Empty when the temporary name is reserved, else why the folder cannot take the file.
    QString error() const { return m_error; }
    QString temporaryPath() const { return m_temporaryPath; }
    QString folder() const { return m_folder; }

    // Moves the written temporary file to the final name, replacing a file there.
    // Empty on success, else why not.
    QString commit();

private:
    QString m_finalPath;
    QString m_folder;
    QString m_temporaryPath;
    QString m_error;
    bool m_committed = false;
};
