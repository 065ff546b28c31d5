/*
 * Gathers each school's rows in memory and sends them to the store in batches. prepare() turns
 * column names into positions once; write() fills rows by those positions, adds them to each
 * table's pending list and flushes full batches. A batch is first offered to the engine's own
 * interface, and when that declines, the same rows go through Qt. prepare() must succeed before
 * write(), and finish() must follow the last record, or rows short of a full batch are never
 * inserted. The first failing statement ends the call, leaving the transaction to the caller.
 */
#include "transfer/writing/StoreWriter.h"

#include "store/StoreEngine.h"
#include "store/StoreSchema.h"
#include "transfer/records/SchoolRow.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>

namespace {
constexpr int valuesPerStatement = 999;
// Values in one PostgreSQL insert of column arrays: some 130 statements for the 32,767 schools
// of a whole state, each about a megabyte of text, so the link's round trips no longer count
// and the rows gathered for a statement stay small.
constexpr int valuesPerArraysStatement = 65536;

// Falls back to a fixed sentence when the driver gives no message, so the Failure never carries an
// empty text.
Failure refused(const QSqlQuery &statement)
{
    const QString error = statement.lastError().text().trimmed();
    return Failure{error.isEmpty() ? QStringLiteral("The local store refused a statement.")
                                   : error};
}

// A NULL of the column's kind, so every driver knows what it binds.
QVariant nullOf(StoreSchema::Kind kind)
{
    return kind == StoreSchema::Kind::Text ? QVariant::fromValue(QString()) : QVariant();
}

// Scatters values by position: positions {4, 0} with values {a, b} set row[4] to a and row[0] to
// b. The shorter list ends the loop, and other columns keep what they held.
void place(StoreValues &row, const QList<int> &positions, const StoreValues &values)
{
    for (qsizetype i = 0; i < positions.size() && i < values.size(); ++i)
        row[positions.at(i)] = values.at(i);
}
} // namespace

StoreWriter::StoreWriter(const QString &connectionName, const QList<TransferStep> &steps)
    : m_connectionName(connectionName), m_steps(steps)
{
}

StoreWriter::~StoreWriter() = default;

Result<> StoreWriter::clear()
{
    QSqlQuery statement(QSqlDatabase::database(m_connectionName, false));
    for (const char *text :
         {"Delete from master", "Delete from enrolment", "Delete from teachers"}) {
        if (!statement.exec(QString::fromLatin1(text)))
            return refused(statement);
    }
    return success();
}

// Resolves a list of column names to positions, in the list's order: in a table a, b, c the list
// (C, a) gives 2 and 0. One unknown column fails the whole list.
Result<StoreWriter::Target> StoreWriter::target(Table &table, const QStringList &columns) const
{
    Target target{&table, {}};
    for (const QString &column : columns) {
        // Some engines fold the case of column names.
        qsizetype found = -1;
        for (qsizetype i = 0; i < table.columns.size() && found < 0; ++i) {
            if (table.columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
                found = i;
        }
        if (found < 0)
            return Failure{QStringLiteral("The local store's table %1 has no column %2.")
                               .arg(table.name, column)};
        target.positions << int(found);
    }
    return target;
}

Result<> StoreWriter::prepare()
{
    const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    // Qt binds each value of a statement at a cost that grows with the statement's values, so
    // a few hundred values a statement is quicker than the engine's limit.
    const int boundValues = qMin(StoreEngine::boundValueLimit(db), valuesPerStatement);
    // Several rows in one insert is plain SQL on the engines the program knows.
    const StoreEngine::Type engine = StoreEngine::of(db);
    const bool multiRow = engine != StoreEngine::Type::Other;
    const int directValues =
        engine == StoreEngine::Type::PostgreSql ? valuesPerArraysStatement : boundValues;
    for (Table *table : {&m_master, &m_enrolment, &m_teachers}) {
        const StoreSchema::Table &schema =
            *StoreSchema::table(table == &m_master      ? QStringLiteral("master")
                                : table == &m_enrolment ? QStringLiteral("enrolment")
                                                        : QStringLiteral("teachers"));
        table->name = schema.name;
        table->columns = schema.columnNames();
        table->emptyRow.clear();
        for (const StoreSchema::Column &column : schema.columns)
            table->emptyRow << nullOf(column.kind);
        const int columns = int(qMax<qsizetype>(table->columns.size(), 1));
        // With 40 columns and a limit of 999 values, a Qt statement takes 999 / 40 = 24 rows; on
        // PostgreSQL a direct one takes 65536 / 40 = 1638. qMax keeps a very wide table at one
        // row, since a size of 0 would leave the loop in flush() with no end.
        table->qtRowsPerStatement = multiRow ? qMax(1, boundValues / columns) : 1;
        table->rowsPerStatement = multiRow ? qMax(1, directValues / columns) : 1;
    }
    Result<Target> schoolRow = target(m_master, SchoolRow::masterColumns());
    Result<Target> posts = target(m_master, SchoolRow::postColumns());
    if (!schoolRow)
        return Failure{schoolRow.error()};
    if (!posts)
        return Failure{posts.error()};
    m_schoolRow = *schoolRow;
    m_posts = *posts;
    // Filled in the order of m_steps, because write() pairs a record's step values with these
    // targets by index alone.
    m_stepTargets.clear();
    for (const TransferStep &step : std::as_const(m_steps)) {
        Table &table = step.storeTable == TransferStep::StoreTable::Master      ? m_master
                       : step.storeTable == TransferStep::StoreTable::Enrolment ? m_enrolment
                                                                                : m_teachers;
        Result<Target> stepTarget = target(table, step.storeColumns);
        if (!stepTarget)
            return Failure{stepTarget.error()};
        m_stepTargets.push_back(*stepTarget);
    }
    return success();
}

QString StoreWriter::insertText(const Table &table, qsizetype rows) const
{
    const QString row =
        u'(' + QStringList(table.columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
        u')';
    return QStringLiteral("insert into %1 (%2) values %3")
        .arg(table.name, table.columns.join(QStringLiteral(", ")),
             QStringList(rows, row).join(QStringLiteral(", ")));
}

// Keeps one prepared query for each row count, so full batches reuse the same one. The map owns
// the query, so callers must not delete the returned pointer; a query that failed to prepare is
// not kept.
Result<QSqlQuery *> StoreWriter::statement(Table &table, qsizetype rows)
{
    auto known = table.inserts.find(rows);
    if (known != table.inserts.end())
        return known->second.get();
    auto query = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_connectionName, false));
    if (!query->prepare(insertText(table, rows)))
        return refused(*query);
    return table.inserts.emplace(rows, std::move(query)).first->second.get();
}

// Tries column arrays first, then SQLite's own statement, and answers false when neither takes the
// rows. The rows stay in pending either way; insert() removes them.
Result<bool> StoreWriter::insertDirectly(Table &table, qsizetype rows)
{
    const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!table.arraysPrepared) {
        // Set before the attempt, so a store that yields no arrays insert is asked only once.
        table.arraysPrepared = true;
        table.arraysInsert = ColumnArraysInsert::prepare(db, *StoreSchema::table(table.name));
    }
    if (table.arraysInsert)
        return table.arraysInsert->execute(table.pending, rows);
    auto known = table.sqliteInserts.find(rows);
    if (known == table.sqliteInserts.end()) {
        known =
            table.sqliteInserts.emplace(rows, SqliteStatement::prepare(db, insertText(table, rows)))
                .first;
    }
    // A null statement stays in the map too, so preparing is not tried again for this row count.
    if (!known->second)
        return false;
    return known->second->execute(table.pending, rows);
}

void StoreWriter::ran(const QElapsedTimer &timer) const
{
    if (m_observer)
        m_observer->storeStatementsRan(timer.nsecsElapsed());
}

// Inserts the first rows of pending. Only a declined direct insert goes on to Qt; a failed one is
// returned as the error. If 60 rows are declined and Qt takes 24 a statement, they go in as 24, 24
// and 12.
Result<> StoreWriter::insert(Table &table, qsizetype rows)
{
    QElapsedTimer timer;
    timer.start();
    const Result<bool> direct = insertDirectly(table, rows);
    if (!direct)
        return Failure{direct.error()};
    if (*direct) {
        ran(timer);
        table.pending.remove(0, rows);
        return success();
    }
    // Values of a kind only Qt binds: the same rows in statements Qt's binding takes.
    for (qsizetype left = rows; left > 0;) {
        const qsizetype part = qMin<qsizetype>(left, table.qtRowsPerStatement);
        if (const Result<> inserted = insertThroughQt(table, part); !inserted)
            return inserted;
        left -= part;
    }
    return success();
}

// One running position spans all rows: with 40 columns, the second row starts at position 40. Each
// run rebinds every position, so a reused query carries nothing over. Rows leave pending only
// after they went in.
Result<> StoreWriter::insertThroughQt(Table &table, qsizetype rows)
{
    QElapsedTimer timer;
    timer.start();
    const Result<QSqlQuery *> prepared = statement(table, rows);
    if (!prepared)
        return Failure{prepared.error()};
    QSqlQuery &query = **prepared;
    int position = 0;
    for (qsizetype r = 0; r < rows; ++r) {
        for (const QVariant &value : std::as_const(table.pending.at(r)))
            query.bindValue(position++, value);
    }
    const bool done = query.exec();
    ran(timer);
    if (!done)
        return refused(query);
    table.pending.remove(0, rows);
    return success();
}

// With 24 rows a statement and 50 pending, two full inserts run and 2 rows stay gathered; with all
// set, a third insert takes those 2.
Result<> StoreWriter::flush(Table &table, bool all)
{
    while (table.pending.size() >= table.rowsPerStatement) {
        if (const Result<> inserted = insert(table, table.rowsPerStatement); !inserted)
            return inserted;
    }
    if (all && !table.pending.isEmpty())
        return insert(table, table.pending.size());
    return success();
}

Result<> StoreWriter::write(const SchoolRecord &record)
{
    // Starting from a copy of the empty row leaves unfilled columns NULL. Later values win where
    // columns overlap: posts over the school row, steps over both.
    StoreValues master = m_master.emptyRow;
    place(master, m_schoolRow.positions, record.row.masterValues(record.school.number));
    place(master, m_posts.positions, record.row.postValues());
    StoreValues enrolment = m_enrolment.emptyRow;
    bool enrolled = false;
    for (qsizetype i = 0; i < record.steps.size() && i < qsizetype(m_stepTargets.size()); ++i) {
        const Target &to = m_stepTargets.at(size_t(i));
        const QList<StoreValues> lists = record.steps.at(i);
        for (const StoreValues &values : std::as_const(lists)) {
            if (to.table == &m_master) {
                place(master, to.positions, values);
            } else if (to.table == &m_enrolment) {
                place(enrolment, to.positions, values);
                enrolled = true;
            } else {
                // Each teachers list becomes a row of its own, while a school's enrolment lists
                // merge into one row.
                StoreValues teacher = m_teachers.emptyRow;
                place(teacher, to.positions, values);
                m_teachers.pending << std::move(teacher);
            }
        }
    }
    m_master.pending << std::move(master);
    // A school whose steps gave no enrolment list gets no enrolment row, though its master row is
    // still added.
    if (enrolled)
        m_enrolment.pending << std::move(enrolment);
    for (Table *table : {&m_master, &m_enrolment, &m_teachers}) {
        if (const Result<> flushed = flush(*table, false); !flushed)
            return flushed;
    }
    return success();
}

Result<> StoreWriter::finish()
{
    for (Table *table : {&m_master, &m_enrolment, &m_teachers}) {
        if (const Result<> flushed = flush(*table, true); !flushed)
            return flushed;
    }
    return success();
}
