#include "store/StoreLock.h"

#include "database/StatementCanceller.h"
#include "store/StoreEngine.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace {

// The advisory lock's key, the same for every copy of the program: "TAVOVL" in ASCII.
constexpr qint64 transferLockKey = 0x54'41'56'4F'56'4CLL;
constexpr int retryMs = 200;

// A session silent for 20 s is probed every 10 s; three probes unanswered end it (50 s), as
// does data the peer leaves unacknowledged for 60 s.
const struct
{
    const char *name;
    const char *value;
} vanishingSettings[] = {
    {"tcp_keepalives_idle", "20"},
    {"tcp_keepalives_interval", "10"},
    {"tcp_keepalives_count", "3"},
    {"tcp_user_timeout", "60000"},
    // A statement that waits (for a lock, say) looks every 5 s whether its client is still
    // there (PostgreSQL 14 and later; an older server stops at this line).
    {"client_connection_check_interval", "5000"},
};

// Who holds the lock: the holder's address as the server saw it and since when its transfer
// runs. An advisory lock on a bigint key shows its high and low halves as classid and objid.
QString describeHolder(QSqlDatabase &db)
{
    QSqlQuery holder(db);
    if (!holder.prepare(QStringLiteral(
            "select host(a.client_addr), a.client_port, extract(epoch from a.xact_start) "
            "from pg_locks l join pg_stat_activity a on a.pid = l.pid "
            "where l.locktype = 'advisory' and l.granted and l.objsubid = 1 "
            "and l.classid::bigint = ? and l.objid::bigint = ?")))
        return QString();
    holder.addBindValue(transferLockKey >> 32);
    holder.addBindValue(transferLockKey & 0xFFFFFFFFLL);
    if (!holder.exec() || !holder.next())
        return QString();
    QStringList parts;
    if (!holder.value(0).isNull())
        parts << QStringLiteral("the desktop at %1").arg(holder.value(0).toString());
    else if (!holder.value(1).isNull() && holder.value(1).toInt() == -1)
        parts << QStringLiteral("a session on the store server's own socket");
    if (!holder.value(2).isNull()) {
        const QDateTime since =
            QDateTime::fromMSecsSinceEpoch(qint64(holder.value(2).toDouble() * 1000));
        const bool today = since.date() == QDate::currentDate();
        parts << QStringLiteral("since %1")
                     .arg(since.toString(today ? QStringLiteral("HH:mm:ss")
                                               : QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

Result<StoreLock::Taking>
StoreLock::takeForTransfer(QSqlDatabase &db, const std::function<bool()> &stop,
                           const std::function<void(const QString &)> &waiting,
                           StatementCanceller *watch)
{
    if (StoreEngine::of(db) != StoreEngine::Type::PostgreSql)
        return Taking::Taken;
    QSqlQuery tryLock(db);
    if (!tryLock.prepare(QStringLiteral("SELECT pg_try_advisory_xact_lock(?)")))
        return Failure{tryLock.lastError().text().trimmed()};
    tryLock.addBindValue(transferLockKey);
    bool saidWaiting = false;
    for (;;) {
        bool taken = false;
        {
            const StatementCanceller::InFlight busy(watch,
                                                    QStringLiteral("take the transfer lock"));
            if (!tryLock.exec() || !tryLock.next())
                return Failure{tryLock.lastError().text().trimmed()};
            taken = tryLock.value(0).toBool();
            tryLock.finish();
        }
        if (taken)
            return Taking::Taken;
        if (!saidWaiting) {
            saidWaiting = true;
            QString holder;
            {
                const StatementCanceller::InFlight busy(
                    watch, QStringLiteral("say who holds the transfer lock"));
                holder = describeHolder(db);
            }
            waiting(holder);
        }
        if (stop())
            return Taking::GivenUp;
        QThread::msleep(retryMs);
        if (stop())
            return Taking::GivenUp;
    }
}

void StoreLock::watchForVanishing(QSqlDatabase &db)
{
    if (StoreEngine::of(db) != StoreEngine::Type::PostgreSql)
        return;
    // For this session only (set_config(..., false)), outside any transaction.
    QSqlQuery setting(db);
    if (!setting.prepare(QStringLiteral("select set_config(?, ?, false)")))
        return;
    for (const auto &s : vanishingSettings) {
        setting.addBindValue(QString::fromLatin1(s.name));
        setting.addBindValue(QString::fromLatin1(s.value));
        if (!setting.exec())
            return;
        setting.finish();
    }
}
