// Speed and memory of the spreadsheet export against its floor: libxlsxwriter alone writing the
// same cells from memory. Each case runs in a fresh process of this program, so that peak
// memory figures (VmHWM) do not mix:
//
//   export_bench [--schools N] [--repeat R]     fills a temporary store, runs both cases R times
//   export_bench --case floor  --schools N --output FILE
//   export_bench --case export --store PATH --output FILE
//   export_bench --case fill   --store PATH --schools N   (a store to look at or profile)

#include "bench/common/ProcessMemory.h"

#include "bench/export/SyntheticSchools.h"
#include "export/SpreadsheetColumns.h"
#include "export/SpreadsheetExport.h"
#include "store/LocalStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

// CPU seconds of this process: steadier than the clock on a machine shared with other work.
double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

void report(double seconds, double cpu, qint64 rows)
{
    out << "seconds=" << seconds << " cpu=" << cpu << " peak_kb=" << ProcessMemory::peakKilobytes()
        << " rows=" << rows << "\n";
}

// The floor: the same cells, made from the same synthetic rows without a store, written by
// libxlsxwriter in constant-memory mode.
int runFloor(int schools, const QString &path)
{
    const SyntheticSchools synthetic;
    const QList<SpreadsheetColumn> &columns = SpreadsheetColumns::all();
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuSeconds();
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char *>(folder.constData());
    lxw_workbook *workbook = workbook_new_opt(file.constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    for (int c = 0; c < columns.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), columns.at(c).header.toUtf8().constData(),
                               nullptr);
    SyntheticSchools::Row row;
    for (int school = 1; school <= schools; ++school) {
        synthetic.fill(school, row);
        for (int c = 0; c < columns.size(); ++c) {
            const SyntheticSchools::Value &v = row[columns.at(c).joinedPosition];
            if (v.kind == SyntheticSchools::Value::Integer) {
                worksheet_write_number(sheet, lxw_row_t(school), lxw_col_t(c), double(v.integer),
                                       nullptr);
            } else if (v.kind == SyntheticSchools::Value::Text && v.text[0]) {
                if (columns.at(c).writtenAs == WrittenAs::WholeNumber)
                    worksheet_write_number(sheet, lxw_row_t(school), lxw_col_t(c),
                                           std::floor(std::strtod(v.text, nullptr)), nullptr);
                else
                    worksheet_write_string(sheet, lxw_row_t(school), lxw_col_t(c), v.text, nullptr);
            }
        }
    }
    const lxw_error result = workbook_close(workbook);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpuStart;
    if (result != LXW_NO_ERROR) {
        err << "floor: " << lxw_strerror(result) << "\n";
        return 1;
    }
    report(seconds, cpu, schools);
    return 0;
}

int runExport(const QString &storePath, const QString &path)
{
    const Result<ScopedConnection> store =
        LocalStore::openScoped(u"bench", {StoreLocation::Kind::SqliteFile, storePath});
    if (!store) {
        err << store.error() << "\n";
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuSeconds();
    const Result<qint64> result = SpreadsheetExport::write(store->database(), path);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpuStart;
    if (!result.ok()) {
        err << result.error() << "\n";
        return 1;
    }
    report(seconds, cpu, *result);
    return 0;
}

QVariant storeValue(const SyntheticSchools::Value &v)
{
    switch (v.kind) {
    case SyntheticSchools::Value::Null:
        return QVariant();
    case SyntheticSchools::Value::Integer:
        return QVariant(v.integer);
    case SyntheticSchools::Value::Text:
        break;
    }
    return QVariant(QString::fromLatin1(v.text));
}

// The generated schools inserted in one transaction, committed only when every row went in.
Result<> insertSchools(QSqlDatabase &db, int schools)
{
    QSqlQuery master(db);
    QSqlQuery enrolment(db);
    if (!master.prepare(
            QStringLiteral("INSERT INTO master VALUES (%1)")
                .arg(QStringList(SyntheticSchools::masterColumns, QStringLiteral("?")).join(u','))))
        return Failure{master.lastError().text()};
    if (!enrolment.prepare(
            QStringLiteral("INSERT INTO enrolment VALUES (%1)")
                .arg(QStringList(SyntheticSchools::enrolmentColumns, QStringLiteral("?"))
                         .join(u','))))
        return Failure{enrolment.lastError().text()};
    const SyntheticSchools synthetic;
    SyntheticSchools::Row row;
    for (int school = 1; school <= schools; ++school) {
        synthetic.fill(school, row);
        for (int p = 0; p < SyntheticSchools::masterColumns; ++p)
            master.bindValue(p, storeValue(row[p]));
        for (int p = 0; p < SyntheticSchools::enrolmentColumns; ++p)
            enrolment.bindValue(p, storeValue(row[SyntheticSchools::masterColumns + p]));
        if (!master.exec())
            return Failure{master.lastError().text()};
        if (!enrolment.exec())
            return Failure{enrolment.lastError().text()};
    }
    if (!db.commit())
        return Failure{db.lastError().text()};
    return success();
}

Result<> fillStore(const QString &path, int schools)
{
    const Result<ScopedConnection> store =
        LocalStore::openScoped(u"benchFill", {StoreLocation::Kind::SqliteFile, path});
    if (!store)
        return Failure{store.error()};
    QSqlDatabase db = store->database();
    if (!db.transaction())
        return Failure{db.lastError().text()};
    return insertSchools(db, schools);
}

struct Figures
{
    double seconds = 0;
    double cpu = 0;
    long peakKb = 0;
};

// The figures of one case, run as a child process of its own.
Result<Figures> runCase(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return Failure{QStringLiteral("the case %1 failed").arg(arguments.join(u' '))};
    Figures figures;
    const QString line = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    for (const QString &field : line.split(u' ')) {
        if (field.startsWith(u"seconds="))
            figures.seconds = field.mid(8).toDouble();
        else if (field.startsWith(u"cpu="))
            figures.cpu = field.mid(4).toDouble();
        else if (field.startsWith(u"peak_kb="))
            figures.peakKb = field.mid(8).toLong();
    }
    return figures;
}

int runBoth(int schools, int repeat)
{
    QTemporaryDir dir;
    const QString store = dir.filePath(QStringLiteral("store.sqlite"));
    const QString workbook = dir.filePath(QStringLiteral("schools.xlsx"));
    QElapsedTimer fill;
    fill.start();
    if (const Result<> filled = fillStore(store, schools); !filled) {
        err << "fill: " << filled.error() << "\n";
        return 1;
    }
    out << "store: " << schools << " schools filled in " << fill.elapsed() / 1000.0 << " s\n";
    out << "run  floor_s  floor_cpu  floor_MB  export_s  export_cpu  export_MB  ratio  cpu_ratio\n";
    QList<double> floors;
    QList<double> exports;
    QList<long> floorPeaks;
    QList<long> exportPeaks;
    for (int run = 1; run <= repeat; ++run) {
        const QString n = QString::number(schools);
        const Result<Figures> floorRun =
            runCase({"--case", "floor", "--schools", n, "--output", workbook});
        const Result<Figures> exportRun =
            floorRun ? runCase({"--case", "export", "--store", store, "--output", workbook})
                     : floorRun;
        if (!exportRun) {
            err << exportRun.error() << "\n";
            return 1;
        }
        const Figures &floor = *floorRun;
        const Figures &exported = *exportRun;
        QFile::remove(workbook);
        floors << floor.seconds;
        exports << exported.seconds;
        floorPeaks << floor.peakKb;
        exportPeaks << exported.peakKb;
        out << QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8  %9\n")
                   .arg(run, 3)
                   .arg(floor.seconds, 7, 'f', 2)
                   .arg(floor.cpu, 9, 'f', 2)
                   .arg(floor.peakKb / 1024.0, 8, 'f', 1)
                   .arg(exported.seconds, 8, 'f', 2)
                   .arg(exported.cpu, 10, 'f', 2)
                   .arg(exported.peakKb / 1024.0, 9, 'f', 1)
                   .arg(exported.seconds / floor.seconds, 5, 'f', 2)
                   .arg(exported.cpu / floor.cpu, 9, 'f', 2);
        out.flush();
    }
    // Other work on the machine slows single runs; the best and the median of several runs
    // are the figures to compare.
    std::sort(floors.begin(), floors.end());
    std::sort(exports.begin(), exports.end());
    const double floorMedian = floors.at(floors.size() / 2);
    const double exportMedian = exports.at(exports.size() / 2);
    out << QStringLiteral("best:   floor %1 s, export %2 s, export/floor %3\n")
               .arg(floors.first(), 0, 'f', 2)
               .arg(exports.first(), 0, 'f', 2)
               .arg(exports.first() / floors.first(), 0, 'f', 2);
    out << QStringLiteral("median: floor %1 s, export %2 s, export/floor %3\n")
               .arg(floorMedian, 0, 'f', 2)
               .arg(exportMedian, 0, 'f', 2)
               .arg(exportMedian / floorMedian, 0, 'f', 2);
    out << QStringLiteral("peak:   floor %1 MB, export %2 MB\n")
               .arg(*std::max_element(floorPeaks.begin(), floorPeaks.end()) / 1024.0, 0, 'f', 1)
               .arg(*std::max_element(exportPeaks.begin(), exportPeaks.end()) / 1024.0, 0, 'f', 1);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({
        {"case", "floor, export or fill (one step in this process).", "name"},
        {"schools", "Number of schools (default 32767).", "n", "32767"},
        {"repeat", "Runs of each case (default 3).", "n", "3"},
        {"store", "Store to export or fill (--case export/fill).", "path"},
        {"output", "Workbook to write (--case floor/export).", "file"},
    });
    parser.addHelpOption();
    parser.process(app);
    const int schools = parser.value("schools").toInt();
    const QString which = parser.value("case");
    if (which == u"floor")
        return runFloor(schools, parser.value("output"));
    if (which == u"export")
        return runExport(parser.value("store"), parser.value("output"));
    if (which == u"fill") {
        const Result<> filled = fillStore(parser.value("store"), schools);
        if (!filled)
            err << "fill: " << filled.error() << "\n";
        return filled ? 0 : 1;
    }
    return runBoth(schools, qMax(1, parser.value("repeat").toInt()));
}
