#include "transfer/writing/StoreWriterThread.h"

#include "database/ScopedConnection.h"
#include "store/LocalStore.h"
#include "store/StoreErrorText.h"
#include "store/StoreLock.h"
#include "store/StoreWriteCheck.h"
#include "transfer/steps/TransferSteps.h"
#include "transfer/writing/StoreWriter.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>

namespace {
QString errorText(const QSqlError &error, const char *fallback)
{
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QString::fromLatin1(fallback) : text;
}
} // namespace

StoreWriterThread::StoreWriterThread(const StoreLocation &store, OrderedRecords &queue)
    : m_store(store), m_queue(queue)
{
}

void StoreWriterThread::run()
{
    m_result = write();
    if (!m_result.committed)
        m_queue.stop();
    setState(StoreState::Stopped);
}

bool StoreWriterThread::giveUp()
{
    Phase writing = Phase::Writing;
    return m_phase.compare_exchange_strong(writing, Phase::GivenUp) || writing == Phase::GivenUp;
}

bool StoreWriterThread::beginCommit()
{
    Phase writing = Phase::Writing;
    return m_phase.compare_exchange_strong(writing, Phase::Committing);
}

QString StoreWriterThread::lockHolder() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_lockHolder;
}

void StoreWriterThread::setState(StoreState state)
{
    QMutexLocker lock(&m_stateMutex);
    m_state = state;
    m_stateChanged.wakeAll();
}

StoreWriterThread::StoreState StoreWriterThread::waitForStore(int timeoutMs)
{
    QMutexLocker lock(&m_stateMutex);
    if (m_state != StoreState::Ready && m_state != StoreState::Stopped)
        m_stateChanged.wait(&m_stateMutex, QDeadlineTimer(timeoutMs));
    return m_state;
}

// The writer's whole life on its thread, in the order the store needs it: the connection, the
// store taken for this transfer, the records, the transaction's end.
StoreWriterThread::Written StoreWriterThread::write()
{
    Written result;
    // The writer's own connection, opened on this thread and closed when the writing ends. A
    // store that cannot be opened is refused before the source is asked.
    const Result<ScopedConnection> connection = [this] {
        const StatementCanceller::InFlight busy(m_watch, QStringLiteral("connect"));
        return LocalStore::openScoped(u"storeWriter", m_store);
    }();
    if (!connection) {
        result.stored = Failure{connection.error()};
        return result;
    }
    QSqlDatabase db = connection->database();
    const Result<StoreLock::Taking> taken = takeStore(db);
    // Refused, or cancelled while another transfer had the store: then nothing was written,
    // and there is nothing to say.
    if (!taken || *taken == StoreLock::Taking::GivenUp) {
        if (!taken)
            result.stored = Failure{taken.error()};
        db.close();
        return result;
    }
    setState(StoreState::Ready);
    if (const Result<> written = writeRecords(connection->name()); !written)
        result.stored = Failure{StoreErrorText::describe(db, written.error())};
    endTransaction(db, result);
    db.close();
    return result;
}

// The transaction begins before the lock is taken, so that the lock ends with it whatever
// becomes of the writer. A store the transfer cannot write is refused here, before the source
// is read; the transaction is then rolled back, as it is when the run stops while another
// transfer has the store (GivenUp).
Result<StoreLock::Taking> StoreWriterThread::takeStore(QSqlDatabase &db)
{
    bool begun = false;
    {
        const StatementCanceller::InFlight busy(m_watch, QStringLiteral("begin the transfer"));
        begun = db.transaction();
    }
    if (!begun)
        return Failure{StoreErrorText::describe(
            db, errorText(db.lastError(), "The local store cannot begin a transaction."))};
    const Result<StoreLock::Taking> taken = StoreLock::takeForTransfer(
        db, [this] { return m_queue.isStopped(); },
        [this](const QString &holder) {
            {
                QMutexLocker lock(&m_stateMutex);
                m_lockHolder = holder;
            }
            setState(StoreState::Waiting);
        },
        m_watch);
    if (taken && *taken == StoreLock::Taking::GivenUp) {
        db.rollback();
        return taken;
    }
    Result<> writable = taken.transform([](StoreLock::Taking) {});
    if (writable) {
        const StatementCanceller::InFlight busy(m_watch,
                                                QStringLiteral("check that it can be written"));
        writable = StoreWriteCheck::check(db);
    }
    if (!writable) {
        db.rollback();
        // A driver that fails without a word still fails the transfer, with the fallback.
        return Failure{writable.error().isEmpty()
                           ? QStringLiteral("The local store cannot be written.")
                           : writable.error()};
    }
    return taken;
}

// The three tables are emptied and the records written as they come, until the queue is
// finished or stopped or a statement fails. The writer and its prepared statements are gone
// when this returns, before the transaction ends.
Result<> StoreWriterThread::writeRecords(const QString &connectionName)
{
    StoreWriter writer(connectionName, TransferSteps::all());
    writer.setObserver(m_observer);
    Result<> written = success();
    {
        const StatementCanceller::InFlight busy(m_watch, QStringLiteral("empty its tables"));
        written = writer.clear();
        if (written)
            written = writer.prepare();
    }
    while (written) {
        const std::optional<SchoolRecord> record = m_queue.takeNext();
        if (!record)
            break;
        const StatementCanceller::InFlight busy(
            m_watch, QStringLiteral("write school %1").arg(record->school.code));
        written = writer.write(*record);
    }
    // The rows still gathered go in once every record has come.
    if (written && !m_queue.isStopped()) {
        const StatementCanceller::InFlight busy(m_watch, QStringLiteral("write the last schools"));
        written = writer.finish();
    }
    return written;
}

// Only a writing that went through, of a run that finished its queue, commits; anything else
// rolls back, and so does a commit that fails. The observer is told how long the end took.
void StoreWriterThread::endTransaction(QSqlDatabase &db, Written &result)
{
    QElapsedTimer commitTime;
    commitTime.start();
    // A writer given up never commits, even when the rest of its statements went through.
    if (result.stored && !m_queue.isStopped() && beginCommit()) {
        result.committed = db.commit();
        if (!result.committed)
            result.stored = Failure{StoreErrorText::describe(
                db, errorText(db.lastError(), "The local store could not be saved."))};
    }
    if (!result.committed)
        db.rollback();
    if (m_observer)
        m_observer->storeStatementsRan(commitTime.nsecsElapsed());
}
