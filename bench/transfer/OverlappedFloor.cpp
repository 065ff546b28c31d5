#include "bench/transfer/OverlappedFloor.h"

#include "bench/transfer/WholeSourceQuery.h"

#include "store/LocalStore.h"
#include "transfer/records/SchoolRow.h"
#include "transfer/steps/TransferSteps.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <variant>
#include <vector>

namespace OverlappedFloor {
namespace {

// The queries the transfer's rows come from, each once over the whole source. The fund steps
// differ only by the item they filter on (a bound value, which COPY cannot take): their table
// is read once without the filter, which reads more rows than they need.
QStringList wholeSourceQueries()
{
    QStringList queries{SchoolRow::query()};
    bool fundsRead = false;
    for (const TransferStep &step : TransferSteps::all()) {
        if (!step.sourceParameters.isEmpty()) {
            if (fundsRead)
                continue;
            fundsRead = true;
            TransferStep unfiltered = step;
            unfiltered.conditions.clear();
            queries << WholeSourceQuery::of(unfiltered, QStringLiteral("ctid"));
            continue;
        }
        queries << WholeSourceQuery::of(step, QStringLiteral("ctid"));
    }
    // The teachers, the largest, first, so the sessions end together.
    std::rotate(queries.begin(), queries.end() - 1, queries.end());
    return queries;
}

struct CopyTotals
{
    std::atomic<qint64> rows = 0;
    std::atomic<qint64> bytes = 0;
    std::mutex mutex;
    Result<> sessionsEnd; // under mutex: the first session's failure, once one failed
};

// One session: takes the next query until none is left and reads it by COPY.
void copySession(const Source &source, const QStringList &queries, std::atomic<int> &next,
                 CopyTotals &totals)
{
    const QByteArray host = source.socketDir.toLocal8Bit();
    const QByteArray role = source.role.toUtf8();
    const QByteArray password = source.password.toUtf8();
    const char *keys[] = {"host", "user", "dbname", "password", nullptr};
    const char *values[] = {host.constData(), role.constData(), role.constData(),
                            password.constData(), nullptr};
    PGconn *connection = PQconnectdbParams(keys, values, 0);
    const auto fail = [&](const QString &text) {
        std::lock_guard lock(totals.mutex);
        if (totals.sessionsEnd)
            totals.sessionsEnd = Failure{text};
    };
    if (PQstatus(connection) != CONNECTION_OK) {
        fail(QString::fromUtf8(PQerrorMessage(connection)));
        PQfinish(connection);
        return;
    }
    for (int i = next++; i < queries.size(); i = next++) {
        const QByteArray copy = "COPY (" + queries.at(i).toUtf8() + ") TO STDOUT";
        PGresult *started = PQexec(connection, copy.constData());
        const bool copying = PQresultStatus(started) == PGRES_COPY_OUT;
        if (!copying)
            fail(QString::fromUtf8(PQresultErrorMessage(started)));
        PQclear(started);
        if (!copying)
            break;
        qint64 rows = 0;
        qint64 bytes = 0;
        char *line = nullptr;
        int length = 0;
        while ((length = PQgetCopyData(connection, &line, 0)) > 0) {
            ++rows;
            bytes += length;
            PQfreemem(line);
        }
        while (PGresult *end = PQgetResult(connection))
            PQclear(end);
        totals.rows += rows;
        totals.bytes += bytes;
    }
    PQfinish(connection);
}

Result<double> readAll(const Source &source, int sessions, CopyTotals &totals)
{
    const QStringList queries = wholeSourceQueries();
    std::atomic<int> next = 0;
    QElapsedTimer clock;
    clock.start();
    std::vector<std::thread> threads;
    for (int i = 0; i < sessions; ++i)
        threads.emplace_back([&] { copySession(source, queries, next, totals); });
    for (std::thread &thread : threads)
        thread.join();
    if (!totals.sessionsEnd)
        return Failure{totals.sessionsEnd.error()};
    return clock.nsecsElapsed() / 1e9;
}

// A finished store's rows, each value as SQLite takes it (texts already UTF-8).
using Value = std::variant<std::monostate, qint64, double, QByteArray>;
struct Table
{
    QString name;
    QStringList columns;
    std::vector<std::vector<Value>> rows;
};

Result<std::vector<Table>> loadFinished(const QString &path)
{
    const StoreLocation location{StoreLocation::Kind::SqliteFile, path};
    const Result<ScopedConnection> connection =
        LocalStore::openScoped(u"floorFinished", location, LocalStore::Access::ReadOnly);
    if (!connection)
        return Failure{connection.error()};
    std::vector<Table> tables;
    for (const char *name : {"master", "enrolment", "teachers"}) {
        Table table;
        table.name = QLatin1StringView(name);
        table.columns = LocalStore::columnNames(table.name);
        QSqlQuery query(connection->database());
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("select %1 from %2")
                            .arg(table.columns.join(QStringLiteral(", ")), table.name)))
            return Failure{QStringLiteral("the finished store cannot be read")};
        while (query.next()) {
            std::vector<Value> row;
            for (int i = 0; i < table.columns.size(); ++i) {
                const QVariant value = query.value(i);
                if (value.isNull())
                    row.emplace_back(std::monostate());
                else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
                    row.emplace_back(value.toLongLong());
                else if (value.typeId() == QMetaType::Double)
                    row.emplace_back(value.toDouble());
                else
                    row.emplace_back(value.toString().toUtf8());
            }
            table.rows.push_back(std::move(row));
        }
        tables.push_back(std::move(table));
    }
    return tables;
}

Result<double> writeAll(const std::vector<Table> &tables, const QString &path, qint64 &written)
{
    QFile::remove(path);
    QElapsedTimer clock;
    clock.start();
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return Failure{QStringLiteral("a new SQLite file cannot be made")};
    }
    const auto run = [db](const QByteArray &sql) {
        return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    bool ok = true;
    for (const QString &statement : LocalStore::schemaStatements())
        ok = ok && run(statement.toUtf8());
    ok = ok && run("BEGIN");
    written = 0;
    for (const Table &table : tables) {
        if (!ok)
            break;
        const QByteArray insert = QStringLiteral("insert into %1 (%2) values (%3)")
                                      .arg(table.name, table.columns.join(QStringLiteral(", ")),
                                           QStringList(table.columns.size(), QStringLiteral("?"))
                                               .join(QStringLiteral(", ")))
                                      .toUtf8();
        sqlite3_stmt *statement = nullptr;
        ok = sqlite3_prepare_v2(db, insert.constData(), -1, &statement, nullptr) == SQLITE_OK;
        for (const std::vector<Value> &row : table.rows) {
            if (!ok)
                break;
            for (size_t i = 0; i < row.size(); ++i) {
                const int at = int(i) + 1;
                if (const auto *number = std::get_if<qint64>(&row[i]))
                    sqlite3_bind_int64(statement, at, *number);
                else if (const auto *real = std::get_if<double>(&row[i]))
                    sqlite3_bind_double(statement, at, *real);
                else if (const auto *text = std::get_if<QByteArray>(&row[i]))
                    sqlite3_bind_text(statement, at, text->constData(), int(text->size()),
                                      SQLITE_STATIC);
                else
                    sqlite3_bind_null(statement, at);
            }
            ok = sqlite3_step(statement) == SQLITE_DONE;
            sqlite3_reset(statement);
            ++written;
        }
        sqlite3_finalize(statement);
    }
    ok = ok && run("COMMIT");
    sqlite3_close(db);
    if (!ok)
        return Failure{QStringLiteral("the finished rows could not be written")};
    return clock.nsecsElapsed() / 1e9;
}

} // namespace

Result<Timing> measure(const Source &source, int sessions, const QString &finishedStore,
                       const QString &folder)
{
    const Result<std::vector<Table>> tables = loadFinished(finishedStore);
    if (!tables)
        return Failure{tables.error()};
    const QString target = QDir(folder).filePath(QStringLiteral("floor-write.sqlite"));
    Timing timing;
    CopyTotals alone;
    const Result<double> read = readAll(source, sessions, alone);
    if (!read)
        return Failure{read.error()};
    timing.readSeconds = *read;
    timing.rows = alone.rows;
    timing.bytes = alone.bytes;
    const Result<double> write = writeAll(*tables, target, timing.rowsWritten);
    if (!write)
        return Failure{write.error()};
    timing.writeSeconds = *write;

    QElapsedTimer clock;
    clock.start();
    CopyTotals together;
    Result<double> writtenToo = 0.0;
    qint64 rowsToo = 0;
    std::thread writer([&] { writtenToo = writeAll(*tables, target, rowsToo); });
    const Result<double> readToo = readAll(source, sessions, together);
    writer.join();
    if (!readToo)
        return Failure{readToo.error()};
    if (!writtenToo)
        return Failure{writtenToo.error()};
    timing.bothSeconds = clock.nsecsElapsed() / 1e9;
    return timing;
}

} // namespace OverlappedFloor
