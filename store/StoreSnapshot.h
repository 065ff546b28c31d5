#pragma once

#include "util/Result.h"

#include <QString>

// One moment of the store for a reader that runs many statements (a batch of report cards, the
// export): from the first statement on, it reads what was committed then, even while a transfer
// commits a new content meanwhile. It is a read transaction on the reader's connection
// (repeatable read on PostgreSQL; a SQLite reader keeps its snapshot), ended when the object
// goes. A snapshot begun while another is open on the same connection joins it. A reader
// looks at begun() before its first statement: a snapshot the store refused would let the
// reader's statements see different moments. The connection's thread creates and destroys
// it, before the connection is closed.
class StoreSnapshot
{
public:
    explicit StoreSnapshot(const QString &connectionName);
    ~StoreSnapshot();
    StoreSnapshot(const StoreSnapshot &) = delete;
    StoreSnapshot &operator=(const StoreSnapshot &) = delete;

    // Fails with the store's text when the read transaction, or its isolation level, was
    // refused; a closed connection, or one whose engine has no transactions, is not refused
    // here (its first statement says more).
    Result<> begun() const { return m_begun; }

private:
    QString m_connectionName;
    bool m_began = false;
    Result<> m_begun = success();
};
