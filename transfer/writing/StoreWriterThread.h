#pragma once

#include "database/StatementCanceller.h"
#include "store/StoreLocation.h"
#include "store/StoreLock.h"
#include "transfer/TransferObserver.h"
#include "transfer/records/OrderedRecords.h"
#include "util/Result.h"

#include <atomic>

#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

class QSqlDatabase;

// Writes a transfer's records into the local store on a thread of its own, while the source is
// read for the next schools. It opens its own connection to the given store, closed when the
// thread ends, and holds the transfer's one transaction on it: the three tables are emptied, the
// records written as they come, and the transaction committed once the queue is finished, or
// rolled back when the queue is stopped or a statement fails. The transaction first takes the
// store for this transfer alone (StoreLock), waiting while another transfer has it. Started
// and waited for by the transfer's thread, which waits for the store with waitForStore()
// before it reads the source; result() once the thread has finished.
// Each call that waits on the store is watched (setWatch()), so that a store that stops
// answering is found out; and a run that is stopped can give the writer up (giveUp()) while
// one of its statements still waits: the writer then never commits, whatever the store does.
class StoreWriterThread : public QThread
{
public:
    enum class StoreState {
        Opening, // connecting and beginning the transaction
        Waiting, // another transfer has the store; its commit is awaited
        Ready,   // the store is this transfer's until the transaction ends
        Stopped, // the thread has ended (failed, aborted, or done)
    };

    // How the writer ended.
    struct Written
    {
        bool committed = false;
        // Failed with the database's own text when a statement or the commit failed; a writer
        // stopped by its run, which then commits nothing, did not fail.
        Result<> stored = success();
    };

    StoreWriterThread(const StoreLocation &store, OrderedRecords &queue);

    Written result() const { return m_result; }

    // Watches the time of every call on the store; set before start().
    void setWatch(StatementCanceller *watch) { m_watch = watch; }
    // Told how long the statements and the commit took, on this thread; set before start().
    void setObserver(TransferObserver *observer) { m_observer = observer; }
    // Makes sure the transaction will never be committed; false once the commit has begun,
    // when only its end tells what the store holds. Any thread.
    bool giveUp();
    // What the lock's holder is, once the state has been Waiting (empty when unknown). Any
    // thread.
    QString lockHolder() const;

    // Waits at most timeoutMs for the store to be Ready or the thread to stop, and says where
    // it stands then. Any thread.
    StoreState waitForStore(int timeoutMs);

protected:
    void run() override;

private:
    Written write();
    // Begins the transaction and takes the store for this transfer alone, once it may be
    // written.
    Result<StoreLock::Taking> takeStore(QSqlDatabase &db);
    Result<> writeRecords(const QString &connectionName);
    // Commits or rolls back, and says which in result.
    void endTransaction(QSqlDatabase &db, Written &result);
    void setState(StoreState state);
    // Moves from Writing to Committing unless the writer was given up.
    bool beginCommit();

    enum class Phase { Writing, Committing, GivenUp };

    StoreLocation m_store;
    OrderedRecords &m_queue;
    Written m_result;
    mutable QMutex m_stateMutex;
    QWaitCondition m_stateChanged;
    StoreState m_state = StoreState::Opening;
    QString m_lockHolder; // under m_stateMutex
    StatementCanceller *m_watch = nullptr;
    TransferObserver *m_observer = nullptr;
    std::atomic<Phase> m_phase = Phase::Writing;
};
