// Transfers every school of a running source stand-in into a new local store and prints where
// the time went and how much memory the run took.
//
//   standin/standin.sh start --dir DIR --schools 5000 --seed 1
//   build/bench/transfer/transfer_benchmark DIR [--connections K]
//
// The password is TAVOVL_STANDIN_PASSWORD (default tavodemo); the user ID is tavo. Build with
// CMAKE_BUILD_TYPE=Release for figures worth quoting.

#include "bench/common/ProcessMemory.h"
#include "bench/transfer/TransferTimes.h"

#include "source/SourceConnectionString.h"
#include "transfer/TransferRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Peak resident memory of the process so far, in MiB.
double peakMemoryMiB()
{
    return ProcessMemory::peakKilobytes() / 1024.0;
}

QString seconds(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral(" s");
}

QString share(double part, double whole)
{
    // A whole of zero gives 0.0% instead of a division by zero; share(1.5, 6) gives " (25.0%)".
    return QStringLiteral(" (%1%)").arg(whole > 0 ? 100.0 * part / whole : 0, 0, 'f', 1);
}

QString mebibytes(double value)
{
    return QString::number(value, 'f', 1) + QStringLiteral(" MiB");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = app.arguments();
    // STANDIN_DIR [--connections K] [--schools-per-query B], in any order after the folder.
    int connections = 1;
    int schoolsPerQuery = TransferSettings::defaultSchoolsPerQuery;
    // The program's name counts as an argument, so the folder and complete option pairs make an
    // even number: "DIR --connections 4" gives 4, while a missing value gives 3 and ends in the
    // usage text.
    bool usage =
        arguments.size() < 2 || arguments.at(1).startsWith(u'-') || arguments.size() % 2 != 0;
    for (qsizetype i = 2; !usage && i + 1 < arguments.size(); i += 2) {
        if (arguments.at(i) == QStringLiteral("--connections"))
            connections = arguments.at(i + 1).toInt();
        else if (arguments.at(i) == QStringLiteral("--schools-per-query"))
            schoolsPerQuery = arguments.at(i + 1).toInt();
        else
            usage = true;
    }
    // toInt() returns 0 for text that is not a number, so the lower bounds catch that as well as
    // values that are too small.
    if (usage || connections < 1 || connections > TransferSettings::maximumSourceConnections ||
        schoolsPerQuery < 1 || schoolsPerQuery > TransferSettings::maximumSchoolsPerQuery) {
        out << "usage: transfer_benchmark STANDIN_DIR [--connections K] [--schools-per-query B]"
               "  (default 1 and 500)\n";
        // Exit code 2 stands for wrong arguments; a run that fails or ends without a commit gives
        // 1.
        return 2;
    }
    const QDir standin(arguments.at(1));
    // Set before the run opens its first ODBC connection, because the driver manager takes the
    // folder of its system configuration from this variable.
    qputenv("ODBCSYSINI", standin.filePath(QStringLiteral("odbc")).toLocal8Bit());
    const QString password = qEnvironmentVariable("TAVOVL_STANDIN_PASSWORD", "tavodemo");

    const SourceAddress source{
        SourceConnectionString::build(QStringLiteral("tavo"), password,
                                      standin.filePath(QStringLiteral("socket")), false),
        std::chrono::seconds(0)};
    // Removed with the store in it when main returns, so each run of the program starts with a new
    // file.
    QTemporaryDir folder;
    const StoreLocation store{StoreLocation::Kind::SqliteFile,
                              folder.filePath(QStringLiteral("store.sqlite"))};

    // The figure is a peak and never falls, so the three memory values printed at the end can only
    // stay level or rise; what a phase added is the difference from the value before it.
    const double memoryAtStart = peakMemoryMiB();
    double memoryAfterList = 0;
    // The run logs on and opens the store with connections of its own.
    TransferRun run(source, store);
    run.setSourceConnections(connections);
    run.setSchoolsPerQuery(schoolsPerQuery);
    TransferTimes times;
    run.setObserver(&times);
    // Catches the moment when the school list has been read and no school is done yet. If no such
    // report comes, memoryAfterList stays 0.
    run.setProgressHandler([&](const TransferProgress &progress) {
        if (progress.phase == TransferProgress::Phase::Transferring && progress.done == 0)
            memoryAfterList = peakMemoryMiB();
    });
    QElapsedTimer clock;
    clock.start();
    const Result<TransferRun::Ended> ran = run.run();
    // Taken before the result is looked at, so that only run() itself is timed.
    const double runTime = clock.nsecsElapsed() / 1e9;
    if (!ran) {
        out << "transfer failed: " << ran.error() << '\n';
        return 1;
    }
    // A run can end without an error and still not have committed, so this needs a check of its
    // own; the figures below are printed for committed runs only.
    if (ran->ending != TransferRun::Ending::Committed) {
        out << "transfer ended without a commit\n";
        return 1;
    }
    const TransferRun::Ended &result = *ran;

    const SourceReader::Statistics sourceCalls = times.sourceStatistics();
    const double sourceTime = sourceCalls.nanoseconds / 1e9;
    const double storeTime = times.storeNanoseconds() / 1e9;
    // At least 1, so that an empty source does not divide by zero. The one query for the school
    // list is taken off before dividing: 21 queries for 2000 schools print (21 - 1) / 2000 = 0.01
    // a school.
    const double schools = qMax<qint64>(result.schools, 1);
    out << "schools                      " << result.schools << '\n'
        << "teachers                     " << result.teachers << '\n'
        << "run time                     " << seconds(runTime) << '\n'
        << "schools a second             " << QString::number(result.schools / runTime, 'f', 0)
        << '\n'
        << "source queries               " << sourceCalls.queries << " ("
        << QString::number((sourceCalls.queries - 1) / schools, 'f', 2)
        << " a school, and the school list once)\n"
        << "source connections           " << connections << '\n'
        << "schools a query              " << schoolsPerQuery << '\n';
    // Only with a single reader can the source time be subtracted from the run time. The times of
    // several readers overlap: four that each wait 3 s in a run of 5 s add up to 12 s, which would
    // leave a negative remainder, so no share is printed for them.
    if (connections == 1)
        out << "waiting on the source        " << seconds(sourceTime) << share(sourceTime, runTime)
            << '\n'
            << "everything else              " << seconds(runTime - sourceTime)
            << share(runTime - sourceTime, runTime) << '\n';
    else
        out << "source calls, all readers    " << seconds(sourceTime)
            << " (the readers' times added up)\n";
    // The writer works while the readers read, so this share overlaps the ones above and the
    // percentages need not add up to 100.
    out << "local writes, writer thread  " << seconds(storeTime) << share(storeTime, runTime)
        << ", alongside the reading, commit included\n"
        << "memory at start (VmHWM)      " << mebibytes(memoryAtStart) << '\n'
        << "after the school list        " << mebibytes(memoryAfterList) << '\n'
        << "peak of the run              " << mebibytes(peakMemoryMiB()) << '\n';
    return 0;
}
