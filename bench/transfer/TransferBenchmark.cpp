// Transfers every school of a running source stand-in into a new local store and prints where
// the time went and the peak memory.
//
//   standin/standin.sh start --dir DIR --schools 5000 --seed 1
//   build/bench/transfer/transfer_benchmark DIR
//
// The password is TAVOVL_STANDIN_PASSWORD (default tavodemo); the user ID is tavo.

#include "LocalStore.h"
#include "SourceConnectionString.h"
#include "SourceDatabase.h"
#include "TransferRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Peak resident memory of the process, in MiB.
double peakMemoryMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

QString percent(double part, double whole)
{
    return QString::number(whole > 0 ? 100.0 * part / whole : 0, 'f', 1) + u'%';
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2 || arguments.at(1).startsWith(u'-')) {
        out << "usage: transfer_benchmark STANDIN_DIR\n";
        return 2;
    }
    const QDir standin(arguments.at(1));
    qputenv("ODBCSYSINI", standin.filePath(QStringLiteral("odbc")).toLocal8Bit());
    const QString password = qEnvironmentVariable("TAVOVL_STANDIN_PASSWORD", "tavodemo");

    const QString source = QStringLiteral("benchSource");
    const QString local = QStringLiteral("benchLocal");
    QString error = SourceDatabase::open(
        source, SourceConnectionString::build(QStringLiteral("tavo"), password,
                                              standin.filePath(QStringLiteral("socket")), false));
    QTemporaryDir folder;
    const StoreLocation store{StoreLocation::Kind::SqliteFile,
                              folder.filePath(QStringLiteral("store.sqlite"))};
    if (error.isEmpty())
        error = LocalStore::open(local, store);
    if (!error.isEmpty()) {
        out << error << '\n';
        return 1;
    }

    TransferRun run(source, local);
    QElapsedTimer clock;
    clock.start();
    const TransferRun::Result result = run.run();
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (result.outcome != TransferRun::Outcome::Committed) {
        out << "transfer failed: " << result.error << '\n';
        return 1;
    }

    const SourceReader::Statistics sourceCalls = run.sourceStatistics();
    const double sourceSeconds = sourceCalls.nanoseconds / 1e9;
    const double storeSeconds = run.storeNanoseconds() / 1e9;
    const double schools = qMax<qint64>(result.schools, 1);
    out << "schools                 " << result.schools << '\n'
        << "teachers                " << result.teachers << '\n'
        << "run time                " << QString::number(seconds, 'f', 2) << " s\n"
        << "schools per second      " << QString::number(result.schools / seconds, 'f', 0) << '\n'
        << "source queries a school "
        << QString::number((sourceCalls.queries - 1) / schools, 'f', 1)
        << " (and the school list once)\n"
        << "waiting on the source   " << QString::number(sourceSeconds, 'f', 2) << " s ("
        << percent(sourceSeconds, seconds) << ")\n"
        << "everything else         " << QString::number(seconds - sourceSeconds, 'f', 2) << " s ("
        << percent(seconds - sourceSeconds, seconds) << ")\n"
        << "  of it local writes    " << QString::number(storeSeconds, 'f', 2) << " s ("
        << percent(storeSeconds, seconds) << ", commit included)\n"
        << "peak memory (VmHWM)     " << QString::number(peakMemoryMiB(), 'f', 1) << " MiB\n";
    LocalStore::close(local);
    SourceDatabase::close(source);
    return 0;
}
