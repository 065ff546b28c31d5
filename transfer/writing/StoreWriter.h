#pragma once

#include "store/ColumnArraysInsert.h"
#include "store/SqliteStatement.h"

#include "transfer/TransferObserver.h"
#include "transfer/records/SchoolRecord.h"
#include "transfer/records/TransferStep.h"
#include "util/Result.h"

#include <QElapsedTimer>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

// Writes the transfer into the local store over one open connection: empties the three tables,
// then assembles each school's whole master row and enrolment row (and its teachers' rows)
// from the steps' values and inserts every row once with all its columns; a column no step
// wrote is NULL. Rows are gathered and inserted several to a statement where the engine takes
// that, as many as its limit of bound values allows, and on PostgreSQL thousands to a
// statement as one array a column, so that a store across a network costs a few round trips a
// thousand schools; each statement is prepared once. Opens
// no transaction of its own: the caller holds one around the whole transfer, calls finish()
// after the last record, and destroys the writer before it closes the connection. Used by the
// thread that owns the connection.
class StoreWriter
{
public:
    StoreWriter(const QString &connectionName, const QList<TransferStep> &steps);
    ~StoreWriter();

    // "Delete from master", "Delete from enrolment", "Delete from teachers".
    Result<> clear();
    // Learns the engine's limits and where each step's values go; fails when the store lacks a
    // column a step writes.
    Result<> prepare();
    // Takes one school's rows; writes those that fill a statement.
    Result<> write(const SchoolRecord &record);
    // Writes the rows still gathered.
    Result<> finish();

    // Told how long each insert took; set before writing.
    void setObserver(TransferObserver *observer) { m_observer = observer; }

private:
    // One store table: its columns in order, the rows gathered for it and its inserts.
    struct Table
    {
        QString name;
        QStringList columns;
        StoreValues emptyRow;       // NULL of each column's kind
        int rowsPerStatement = 1;   // through the engine's own statement
        int qtRowsPerStatement = 1; // through Qt's binding of every value
        QList<StoreValues> pending;
        std::map<qsizetype, std::unique_ptr<QSqlQuery>> inserts; // by rows a statement
        // The same inserts straight through SQLite, for a store in an SQLite file.
        std::map<qsizetype, std::unique_ptr<SqliteStatement>> sqliteInserts;
        // The rows as one array a column, for a PostgreSQL store; prepared once, if at all.
        std::unique_ptr<ColumnArraysInsert> arraysInsert;
        bool arraysPrepared = false;
    };
    // Where the values of one list go: a table and the positions of its columns there.
    struct Target
    {
        Table *table = nullptr;
        QList<int> positions;
    };

    Result<Target> target(Table &table, const QStringList &columns) const;
    Result<> insert(Table &table, qsizetype rows);
    Result<> insertThroughQt(Table &table, qsizetype rows);
    Result<> flush(Table &table, bool all);
    Result<QSqlQuery *> statement(Table &table, qsizetype rows);
    // True when the rows went in through SQLite's own interface or as arrays; false when they
    // must go through Qt.
    Result<bool> insertDirectly(Table &table, qsizetype rows);
    QString insertText(const Table &table, qsizetype rows) const;
    void ran(const QElapsedTimer &timer) const;

    QString m_connectionName;
    QList<TransferStep> m_steps;
    Table m_master;
    Table m_enrolment;
    Table m_teachers;
    Target m_schoolRow; // the school row's master values
    Target m_posts;
    std::vector<Target> m_stepTargets;
    TransferObserver *m_observer = nullptr;
};
