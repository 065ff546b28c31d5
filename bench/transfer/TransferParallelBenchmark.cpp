// Transfers every school of a running source stand-in over K source connections, for several
// K side by side, once through a slow link (a latency proxy on a loopback address) and once on
// the stand-in's own socket, and prints the wall times, each also as a multiple of the
// set-based floor measured first on the socket (a query a step over the whole source, see
// SetBasedFloor), and of the overlapped floor measured after it (COPY reads over the whole
// source alongside a write of the finished rows through SQLite's C interface, see
// OverlappedFloor). Every run writes a new local store; the stores of all runs and of the floor
// must be identical.
//
//   standin/standin.sh start --dir DIR --schools 2000 --seed 1
//   build-release/bench/transfer/transfer_parallel_benchmark DIR [--delay-ms 1[,10...]]
//       [--connections 1,2,4,8] [--schools-per-query B]
//
// The password is TAVOVL_STANDIN_PASSWORD (default tavodemo); the user ID is tavo.

#include "bench/transfer/LatencyProxy.h"
#include "bench/transfer/OverlappedFloor.h"
#include "bench/transfer/SetBasedFloor.h"
#include "bench/transfer/StoreDigest.h"

#include "source/SourceConnectionString.h"
#include "source/SourceDatabase.h"
#include "store/LocalStore.h"
#include "transfer/TransferRun.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// What one measured run yields. The work fills in seconds, and intoNewStore adds the digest once
// the work is done; schools is set by transfer only and stays 0 for the floor.
struct Outcome
{
    qint64 schools = 0;
    double seconds = 0;
    QByteArray storeDigest;
};

using Work = std::function<Result<>(const QString &source, const QString &local,
                                    const StoreLocation &store, Outcome &outcome)>;

// Opens the source and a new SQLite store (at keepAt, when given, where it stays), does the
// work with them (or with connections of its own to the same store) and digests the store.
Result<Outcome> intoNewStore(const QString &connectionString, const Work &work,
                             const QString &keepAt = QString())
{
    // Declared before the connections, so it is destroyed after them and the store's file is not
    // removed while they still exist. With keepAt given the folder stays empty.
    QTemporaryDir folder;
    const StoreLocation store{StoreLocation::Kind::SqliteFile,
                              keepAt.isEmpty() ? folder.filePath(QStringLiteral("store.sqlite"))
                                               : keepAt};
    const Result<ScopedConnection> source =
        SourceDatabase::openScoped(u"benchSource", connectionString);
    if (!source)
        return Failure{source.error()};
    const Result<ScopedConnection> local = LocalStore::openScoped(u"benchLocal", store);
    if (!local)
        return Failure{local.error()};
    Outcome outcome;
    // The work does its own timing, so opening the two connections above and digesting the store
    // below are not part of outcome.seconds.
    if (const Result<> done = work(source->name(), local->name(), store, outcome); !done)
        return Failure{done.error()};
    // All stores compared here are SQLite files, so the digest can include the row order: a run
    // over eight connections matches the floor only if it also inserted the rows in the same
    // order.
    return StoreDigest::of(local->database(), StoreDigest::RowOrder::AsStored)
        .transform([&outcome](const QByteArray &digest) {
            outcome.storeDigest = digest;
            return outcome;
        });
}

Result<Outcome> transfer(const QString &connectionString, int connections, int schoolsPerQuery)
{
    // The names of the two opened connections are ignored here; only the store's location is used,
    // and the local connection serves for the digest afterwards.
    return intoNewStore(
        connectionString,
        [&](const QString &, const QString &, const StoreLocation &store,
            Outcome &outcome) -> Result<> {
            // The run logs on and opens the store with connections of its own.
            TransferRun run(SourceAddress{connectionString, std::chrono::seconds(0)}, store);
            run.setSourceConnections(connections);
            run.setSchoolsPerQuery(schoolsPerQuery);
            QElapsedTimer clock;
            clock.start();
            const Result<TransferRun::Ended> result = run.run();
            // Covers the whole of run(), including the logging on and the opening of the store
            // that the run does itself.
            outcome.seconds = clock.nsecsElapsed() / 1e9;
            if (!result)
                return Failure{QStringLiteral("transfer failed: ") + result.error()};
            if (result->ending != TransferRun::Ending::Committed)
                return Failure{QStringLiteral("transfer ended without a commit")};
            outcome.schools = result->schools;
            // A committed run that carries a notice still counts as failed here, so its time never
            // reaches the table.
            if (!result->notice.isEmpty())
                return Failure{result->notice};
            return success();
        });
}

// The set-based floor on the plain socket: first the bulk read alone, then the whole floor.
Result<Outcome> floor(const QString &connectionString, const QString &keepAt, QTextStream &out)
{
    return intoNewStore(
        connectionString,
        [&](const QString &source, const QString &local, const StoreLocation &,
            Outcome &outcome) -> Result<> {
            // This pass is only printed. outcome.seconds comes from the full floor below, so the
            // "x floor" multiples do not contain it.
            const Result<SetBasedFloor::Timing> read = SetBasedFloor::bulkRead(source);
            if (!read)
                return Failure{read.error()};
            out << QStringLiteral("bulk read, every step's query over the whole source, nothing "
                                  "written: %1 s (%2 rows)\n")
                       .arg(read->seconds, 0, 'f', 2)
                       .arg(read->rows);
            const Result<SetBasedFloor::Timing> done = SetBasedFloor::transfer(source, local);
            if (!done)
                return Failure{done.error()};
            outcome.seconds = done->seconds;
            // The arg() overload that takes several values at once accepts strings only, so the
            // numbers are formatted first.
            const auto part = [](double seconds) { return QString::number(seconds, 'f', 2); };
            // "Step values" is not measured but is what remains of the total: 10 s with 0.1 s for
            // the list, 6 s of reading and 3 s of writing leaves 0.9 s. The text ends without a
            // line break because the digest is known only after this work returns; main adds it
            // and ends the line.
            out << QStringLiteral("set-based floor, a query a step, written in one transaction: "
                                  "%1 s (school list %2 s, step queries %3 s, step values %4 s, "
                                  "writing %5 s)")
                       .arg(part(done->seconds), part(done->listSeconds), part(done->readSeconds),
                            part(done->seconds - done->listSeconds - done->readSeconds -
                                 done->writeSeconds),
                            part(done->writeSeconds));
            return success();
        },
        keepAt);
}

// Parses a list such as "1,2,4,8", keeping its order and any repeats; empty parts are skipped, so
// "1,,8" gives 1 and 8. One number out of range, or text that toInt() turns into 0, empties the
// whole list, which main answers with the help text.
QList<int> connectionCounts(const QString &text)
{
    QList<int> counts;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        const int k = part.toInt();
        if (k < 1 || k > TransferSettings::maximumSourceConnections)
            return {};
        counts << k;
    }
    return counts;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("standin"),
                                 QStringLiteral("The stand-in's folder."));
    parser.addOption({QStringLiteral("delay-ms"),
                      QStringLiteral("The proxies' delays each way, in milliseconds, one proxy "
                                     "a delay (default 1)."),
                      QStringLiteral("list"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("schools-per-query"),
                      QStringLiteral("Schools one source query reads (default 500)."),
                      QStringLiteral("B"), QStringLiteral("500")});
    parser.addOption({QStringLiteral("connections"),
                      QStringLiteral("The numbers of source connections to compare."),
                      QStringLiteral("list"), QStringLiteral("1,2,4,8")});
    // Ends the program by itself on --help or an unknown option; the values are checked further
    // down.
    parser.process(app);
    const QList<int> counts = connectionCounts(parser.value(QStringLiteral("connections")));
    QList<double> delays;
    for (const QString &part :
         parser.value(QStringLiteral("delay-ms")).split(u',', Qt::SkipEmptyParts))
        delays << part.toDouble();
    const int schoolsPerQuery = parser.value(QStringLiteral("schools-per-query")).toInt();
    if (parser.positionalArguments().size() != 1 || counts.isEmpty() || delays.isEmpty() ||
        std::any_of(delays.begin(), delays.end(), [](double d) { return d < 0; }) ||
        schoolsPerQuery < 1 || schoolsPerQuery > TransferSettings::maximumSchoolsPerQuery) {
        out << parser.helpText();
        return 2;
    }
    const QDir standin(parser.positionalArguments().at(0));
    // Must come before the first ODBC connection, since the driver manager finds its system
    // configuration through it.
    qputenv("ODBCSYSINI", standin.filePath(QStringLiteral("odbc")).toLocal8Bit());
    const QString password = qEnvironmentVariable("TAVOVL_STANDIN_PASSWORD", "tavodemo");
    const QString user = QStringLiteral("tavo");

    // A slow link a delay, each on a free port of a loopback address.
    struct Link
    {
        QString name;
        QString connectionString;
    };
    QList<Link> links;
    // Each proxy has to live as long as its link is used, so they are kept until main returns.
    // Held by pointer, a proxy stays where it is in memory when the vector grows.
    std::vector<std::unique_ptr<LatencyProxy>> proxies;
    for (const double delayMs : delays) {
        // Rounded to whole microseconds, so fractions of a millisecond work: 0.5 becomes 500.
        proxies.push_back(std::make_unique<LatencyProxy>(
            standin.filePath(QStringLiteral("socket/.s.PGSQL.5432")).toStdString(),
            std::chrono::microseconds(qRound64(delayMs * 1000))));
        // Port 0 lets the system choose a free port, so port() is asked only after listen() has
        // succeeded. An empty text means success.
        const std::string proxyError = proxies.back()->listen("127.0.0.2", 0);
        if (!proxyError.empty()) {
            out << "the latency proxy could not start: " << QString::fromStdString(proxyError)
                << '\n';
            return 1;
        }
        links << Link{
            QStringLiteral("proxy, %1 ms each way").arg(delayMs),
            SourceConnectionString::build(user, password, QStringLiteral("127.0.0.2"), false) +
                QStringLiteral("PORT=%1;").arg(proxies.back()->port())};
    }
    // Has to stay the last link: the floor below takes links.last() as the connection without a
    // delay.
    links << Link{QStringLiteral("plain unix socket"),
                  SourceConnectionString::build(user, password,
                                                standin.filePath(QStringLiteral("socket")), false)};

    // Holds the floor's store beyond the floor's own run, because the overlapped floor is given
    // that file afterwards; the folder goes when main returns.
    QTemporaryDir kept;
    const QString floorStore = kept.filePath(QStringLiteral("floor.sqlite"));
    const Result<Outcome> floorRun = floor(links.last().connectionString, floorStore, out);
    if (!floorRun) {
        out << "the set-based floor: " << floorRun.error() << '\n';
        return 1;
    }
    const Outcome &floorOutcome = *floorRun;
    out << ", store " << floorOutcome.storeDigest << '\n';
    // The overlapped floor gets as many sessions as the largest K of the comparison, 8 for
    // "1,2,4,8". The list cannot be empty here, as the check of the arguments has ruled that out.
    const int sessions = *std::max_element(counts.begin(), counts.end());
    const Result<OverlappedFloor::Timing> overlapped = OverlappedFloor::measure(
        {standin.filePath(QStringLiteral("socket")), u' ' + user, password}, sessions, floorStore,
        kept.path());
    if (!overlapped) {
        out << "the overlapped floor: " << overlapped.error() << '\n';
        return 1;
    }
    // Megabytes are decimal and without a fraction: 12,345,678 bytes print as 12 MB.
    out << QStringLiteral("overlapped floor: every step's query over the whole source by COPY, "
                          "%1 sessions, %2 s (%3 rows, %4 MB); the %5 finished rows written "
                          "through SQLite's C interface in one transaction, %6 s; both at once "
                          "%7 s\n\n")
               .arg(sessions)
               .arg(overlapped->readSeconds, 0, 'f', 2)
               .arg(overlapped->rows)
               .arg(overlapped->bytes / 1e6, 0, 'f', 0)
               .arg(overlapped->rowsWritten)
               .arg(overlapped->writeSeconds, 0, 'f', 2)
               .arg(overlapped->bothSeconds, 0, 'f', 2);
    // The floor's store is the reference for every run on every link, not just for runs of the
    // same link.
    const QByteArray firstDigest = floorOutcome.storeDigest;
    bool identical = true;
    // The widths are the same as those of the rows below and must change together with them; a
    // negative width aligns to the left.
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg(QStringLiteral("link"), -24)
               .arg(QStringLiteral("K"), 3)
               .arg(QStringLiteral("wall time"), 11)
               .arg(QStringLiteral("schools/s"), 10)
               .arg(QStringLiteral("vs K=") + QString::number(counts.first()), 8)
               .arg(QStringLiteral("x floor"), 8)
               .arg(QStringLiteral("x overlap"), 9)
               .arg(QStringLiteral("store"), 13);
    for (const auto &link : links) {
        // Starts afresh for each link, so a run is compared with the first K listed on the same
        // link. That K need not be 1: for "4,1" the column reads "vs K=4".
        std::optional<double> baseline;
        for (const int k : counts) {
            const Result<Outcome> transferred = transfer(link.connectionString, k, schoolsPerQuery);
            if (!transferred) {
                out << link.name << ", K = " << k << ": " << transferred.error() << '\n';
                return 1;
            }
            const Outcome &outcome = *transferred;
            if (!baseline)
                baseline = outcome.seconds;
            // A store that differs does not stop the comparison; the remaining runs still print
            // their rows, and the verdict comes at the end.
            identical = identical && outcome.storeDigest == firstDigest;
            // The multiples run in opposite directions. With 12 s at the first K, 4 s now and a
            // floor of 2 s, "vs K" is 12 / 4 = 3.00x, where more is better, and "x floor" is 4 / 2
            // = 2.00x, where less is better. Both floors were measured on the plain socket, so the
            // proxied rows include the cost of the link. Each row is flushed at once, to be seen
            // while the next run works.
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
                       .arg(link.name, -24)
                       .arg(k, 3)
                       .arg(QString::number(outcome.seconds, 'f', 2) + QStringLiteral(" s"), 11)
                       .arg(QString::number(outcome.schools / outcome.seconds, 'f', 0), 10)
                       .arg(QString::number(*baseline / outcome.seconds, 'f', 2) + u'x', 8)
                       .arg(QString::number(outcome.seconds / floorOutcome.seconds, 'f', 2) + u'x',
                            8)
                       .arg(QString::number(outcome.seconds / overlapped->bothSeconds, 'f', 2) +
                                u'x',
                            9)
                       .arg(QString::fromLatin1(outcome.storeDigest), 13)
                << Qt::flush;
        }
    }
    out << (identical ? "every run and the floor wrote the same store\n" : "THE STORES DIFFER\n");
    // Differing stores make the program fail even though every run was committed, so a script can
    // rely on the exit code.
    return identical ? 0 : 1;
}
