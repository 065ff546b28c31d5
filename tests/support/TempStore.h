#pragma once

#include "store/StoreLocation.h"
#include "util/Result.h"

#include <QString>
#include <QTemporaryDir>

// A new SQLite store in a temporary folder, made the store of the run while the object lives.
class TempStore
{
public:
    TempStore();
    ~TempStore();

    QString path() const { return m_location.path; }
    const StoreLocation &location() const { return m_location; }

    // Runs statements on a private connection to the store (for fixtures), for ASSERT_OK: the
    // first that fails is named with the database's text.
    Result<> exec(const QStringList &statements) const;

private:
    QTemporaryDir m_dir;
    StoreLocation m_location;
    StoreLocation m_previous;
};
