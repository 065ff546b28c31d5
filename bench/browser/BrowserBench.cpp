// Times a click on a large table of the stand-in source in the schema browser:
//   browser_bench --standin DIR [--rows N] [--clicks K] [--whole]
// creates the table bench_big (N rows, id and a 32-character text) when it is missing or of
// another size, shows the browser, and prints the time from the click to the row count and
// first rows in place, to the first screen painted, and to every row read by scrolling to the
// end, with the resident memory at each step. --whole instead reads the whole table into a
// QSqlQueryModel over the source connection before showing it, for comparison. Run each mode
// in a process of its own: the peak memory is the process's.

#include "bench/common/ProcessMemory.h"

#include "browser/ui/SchemaBrowserWindow.h"
#include "database/ConnectionNames.h"
#include "source/LogonState.h"
#include "source/SourceConnectionString.h"
#include "source/SourceDatabase.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTreeWidgetItem>

#include <algorithm>
#include <cstdio>

namespace {

const QString table = QStringLiteral("bench_big");

// Resident and peak resident memory of the process, in MB.
QString memory()
{
    return QStringLiteral("rss %1 MB, peak %2 MB")
        .arg(ProcessMemory::kilobytes("VmRSS:") / 1024.0, 0, 'f', 1)
        .arg(ProcessMemory::peakKilobytes() / 1024.0, 0, 'f', 1);
}

Result<> ensureTable(int rows)
{
    QSqlQuery query(QSqlDatabase::database(ConnectionNames::loggedOnSource, false));
    if (query.exec(QStringLiteral("select count(*) from ") + table) && query.next() &&
        query.value(0).toInt() == rows)
        return success();
    std::printf("creating %s with %d rows\n", qPrintable(table), rows);
    if (!query.exec(QStringLiteral("drop table if exists ") + table) ||
        !query.exec(QStringLiteral("create table %1 as select g as id, md5(g::text) as txt "
                                   "from generate_series(1, %2) g")
                        .arg(table)
                        .arg(rows)))
        return Failure{query.lastError().text()};
    return success();
}

double ms(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

void paint(QTableView *grid)
{
    grid->viewport()->repaint();
    QApplication::processEvents();
}

// What the exact count costs on its own, for the figures of a click.
void timeCount()
{
    QElapsedTimer timer;
    timer.start();
    QSqlQuery query(QSqlDatabase::database(ConnectionNames::loggedOnSource, false));
    query.setForwardOnly(true);
    if (query.exec(QStringLiteral("select count(*) from ") + table) && query.next())
        std::printf("count(*) alone: %s rows in %.1f ms\n", qPrintable(query.value(0).toString()),
                    ms(timer));
}

int runLazy(int clicks)
{
    auto *view = new SchemaBrowserWindow();
    view->resize(1400, 900);
    view->show();
    QApplication::processEvents();
    auto *grid = view->findChild<QTableView *>(QStringLiteral("fg"));
    auto *records = view->findChild<QLabel *>(QStringLiteral("lblRecords"));
    QTreeWidgetItem *leaf = view->node(QStringLiteral("TT") + table);
    if (!leaf) {
        std::printf("the tree has no leaf for %s\n", qPrintable(table));
        return 1;
    }
    timeCount();
    std::printf("before the click: %s\n", qPrintable(memory()));
    QList<double> counted, painted;
    for (int i = 0; i < clicks; ++i) {
        QElapsedTimer timer;
        timer.start();
        view->showObject(leaf);
        counted << ms(timer);
        paint(grid);
        painted << ms(timer);
        std::printf("click %d: count and first rows %.1f ms, first screen painted %.1f ms (%s)\n",
                    i + 1, counted.last(), painted.last(), qPrintable(records->text()));
    }
    std::sort(counted.begin(), counted.end());
    std::sort(painted.begin(), painted.end());
    std::printf("median of %d clicks: count and first rows %.1f ms, first screen %.1f ms; %s\n",
                clicks, counted[clicks / 2], painted[clicks / 2], qPrintable(memory()));

    QElapsedTimer timer;
    timer.start();
    QAbstractItemModel *rows = grid->model();
    while (rows->canFetchMore(QModelIndex()))
        rows->fetchMore(QModelIndex());
    grid->scrollToBottom();
    paint(grid);
    std::printf("scrolled to the end: %d rows in %.1f ms; %s\n", rows->rowCount(), ms(timer),
                qPrintable(memory()));
    delete view;
    return 0;
}

int runWhole()
{
    std::printf("before the read: %s\n", qPrintable(memory()));
    QElapsedTimer timer;
    timer.start();
    QSqlQueryModel model;
    model.setQuery(QSqlQuery(QStringLiteral("select * from ") + table,
                             QSqlDatabase::database(ConnectionNames::loggedOnSource, false)));
    while (model.canFetchMore())
        model.fetchMore();
    const double read = ms(timer);
    QTableView grid;
    grid.resize(1400, 900);
    grid.setModel(&model);
    grid.show();
    paint(&grid);
    std::printf("whole table read: %d rows in %.1f ms, first screen %.1f ms; %s\n",
                model.rowCount(), read, ms(timer), qPrintable(memory()));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("standin"), QStringLiteral("Stand-in folder."),
                      QStringLiteral("DIR"), qEnvironmentVariable("TAVOVL_STANDIN_DIR")});
    parser.addOption({QStringLiteral("rows"), QStringLiteral("Rows of the table."),
                      QStringLiteral("N"), QStringLiteral("200000")});
    parser.addOption({QStringLiteral("clicks"), QStringLiteral("Clicks to time."),
                      QStringLiteral("K"), QStringLiteral("5")});
    parser.addOption({QStringLiteral("whole"), QStringLiteral("Read the whole table first.")});
    parser.process(app);
    const QString dir = parser.value(QStringLiteral("standin"));
    if (dir.isEmpty()) {
        std::printf("name the stand-in folder with --standin DIR\n");
        return 2;
    }
    qputenv("ODBCSYSINI", QDir(dir).filePath(QStringLiteral("odbc")).toUtf8());
    QString password = qEnvironmentVariable("TAVOVL_STANDIN_PASSWORD");
    if (password.isEmpty())
        password = QStringLiteral("tavodemo");
    const Result<> opened = SourceDatabase::open(
        ConnectionNames::loggedOnSource,
        SourceConnectionString::build(QStringLiteral("tavo"), password,
                                      QDir(dir).filePath(QStringLiteral("socket")), false));
    if (!opened) {
        std::printf("%s\n", qPrintable(opened.error()));
        return 1;
    }
    LogonState::current().setLogon(QStringLiteral("tavo"), QString(), QString());
    if (const Result<> ready = ensureTable(parser.value(QStringLiteral("rows")).toInt()); !ready) {
        std::printf("%s\n", qPrintable(ready.error()));
        return 1;
    }
    const int result = parser.isSet(QStringLiteral("whole"))
                           ? runWhole()
                           : runLazy(qMax(1, parser.value(QStringLiteral("clicks")).toInt()));
    SourceDatabase::close(ConnectionNames::loggedOnSource);
    return result;
}
