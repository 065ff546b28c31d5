#pragma once

#include "util/Result.h"

#include <QString>

#include <functional>

class QSqlDatabase;
class StatementCanceller;

// Gives one transfer the store to itself. A transfer empties the three tables and refills them
// in one transaction; two at once on a server store would each delete only what was committed
// before they began and both insert, leaving every school twice. So a transfer takes this
// lock first thing in its transaction; it is held until the transaction commits or rolls
// back, and readers, who take no lock, keep reading the committed content meanwhile.
// On PostgreSQL this is a transaction-scoped advisory lock; a SQLite file locks itself when
// the transfer first writes (the second writer waits for the busy timeout). The thread that
// owns the connection calls it.
namespace StoreLock {

// Takes the lock inside the open transaction of db. While another transfer holds it, calls
// waiting() once, with what is known of the holder ("the desktop at 192.168.10.23, since
// 14:02:11"; empty when the server does not say), and tries again every fraction of a second
// until it is free or stop() says to give up. Each try is watched by watch when one is given.
// Gives Taken, or GivenUp when stopped before the lock was free (no failure: the transfer was
// cancelled); fails with the database's text.
enum class Taking { Taken, GivenUp };
Result<Taking> takeForTransfer(QSqlDatabase &db, const std::function<bool()> &stop,
                               const std::function<void(const QString &holder)> &waiting,
                               StatementCanceller *watch = nullptr);

// On PostgreSQL, has the server probe the session's peer when it has been silent (TCP
// keep-alives, and a bound on data left unacknowledged; a statement that waits looks for its
// client too), so that a desktop that vanished from the network, or a program that was killed,
// loses its session, and with it the lock, within about a minute; by default the server would
// hold both for hours. Outside a transaction; other engines are left as they are, and a
// server that refuses the settings only keeps its defaults.
void watchForVanishing(QSqlDatabase &db);

} // namespace StoreLock
