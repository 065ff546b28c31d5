// Transfers every school of a running source stand-in into three stores, side by side in one
// run, with the source read the same way each time (its own unix socket, the same number of
// connections and schools a query): (a) a new local SQLite file, (b) the office's PostgreSQL
// store on the stand-in's cluster over its unix socket, and (c) the same PostgreSQL store
// through a latency proxy on a loopback address, so that only the store's link is slow. It
// prints each wall time, the writer's time running statements, and (c)/(a). The three stores
// must end up holding the same rows.
//
//   standin/standin.sh start --dir DIR --schools 2000 --seed 1
//   standin/standin.sh store --dir DIR
//   build-release/bench/transfer/store_target_benchmark DIR [--delay-ms 1] [--rounds 1]
//       [--connections 4] [--schools-per-query 500] [--store-option KEY=VALUE]...
//
// The stores are reached as ODBC data sources defined in a benchmark-local odbc.ini made from
// DIR/store/odbc.ini (one entry on the socket, one on the proxy's TCP address); the store's
// password comes from DIR/store/pgpass, the source's from TAVOVL_STANDIN_PASSWORD (default
// tavodemo). With several rounds the three cases run in turns and each figure is the median.
// Then, from each of the three stores (whose content is then the same), it reads in turns the
// cards of the store's largest block into a PDF, as Print All does, and exports every school to
// a workbook; each a median, with the PostgreSQL cases as multiples of the SQLite file's.

#include "bench/transfer/LatencyProxy.h"
#include "bench/transfer/StoreDigest.h"
#include "bench/transfer/TransferTimes.h"

#include "export/SpreadsheetExport.h"
#include "reportcard/ReportCardBatch.h"
#include "reportcard/ReportCardQueries.h"

#include "source/SourceConnectionString.h"
#include "store/LocalStore.h"
#include "store/StoreSetUp.h"
#include "transfer/TransferRun.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

struct Outcome
{
    qint64 schools = 0;
    double seconds = 0;
    double writerSeconds = 0;
    QByteArray storeDigest;
};

struct Settings
{
    QString sourceConnectionString;
    int connections = TransferSettings::defaultSourceConnections;
    int schoolsPerQuery = TransferSettings::defaultSchoolsPerQuery;
};

Result<Outcome> transfer(const Settings &settings, const StoreLocation &store)
{
    const Result<ScopedConnection> local = LocalStore::openScoped(u"benchStore", store);
    if (!local)
        return Failure{local.error()};
    // The run logs on and opens the store with connections of its own; this one digests it.
    TransferRun run(SourceAddress{settings.sourceConnectionString, std::chrono::seconds(0)}, store);
    run.setSourceConnections(settings.connections);
    run.setSchoolsPerQuery(settings.schoolsPerQuery);
    TransferTimes times;
    run.setObserver(&times);
    QElapsedTimer clock;
    clock.start();
    const Result<TransferRun::Ended> result = run.run();
    Outcome outcome;
    outcome.seconds = clock.nsecsElapsed() / 1e9;
    outcome.writerSeconds = times.storeNanoseconds() / 1e9;
    if (!result)
        return Failure{QStringLiteral("transfer failed: ") + result.error()};
    if (result->ending != TransferRun::Ending::Committed)
        return Failure{QStringLiteral("transfer ended without a commit")};
    outcome.schools = result->schools;
    return StoreDigest::of(local->database(), StoreDigest::RowOrder::Sorted)
        .transform([&outcome](const QByteArray &digest) {
            outcome.storeDigest = digest;
            return outcome;
        });
}

// The office's data source as the stand-in defines it, once as it stands and once with its
// server moved to the proxy's address; every other line is kept, and the driver's options
// given are added to both (such as psqlODBC's Protocol or UseServerSidePrepare).
Result<QByteArray> benchmarkOdbcIni(const QDir &standin, unsigned short proxyPort,
                                    const QStringList &options)
{
    QFile file(standin.filePath(QStringLiteral("store/odbc.ini")));
    if (!file.open(QIODevice::ReadOnly))
        return Failure{QStringLiteral("no store on the stand-in (standin.sh store --dir DIR)")};
    QByteArray direct = "[TAVOVL]\n";
    QByteArray proxied = "[TAVOVL_PROXY]\n";
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QByteArray key = line.split('=').first().trimmed().toLower();
        if (line.trimmed().isEmpty() || line.startsWith('[') || key == "port")
            continue;
        direct += line + '\n';
        proxied += (key == "servername" ? QByteArray("Servername = 127.0.0.2\nPort = ") +
                                              QByteArray::number(proxyPort)
                                        : line) +
                   '\n';
    }
    for (const QString &option : options) {
        direct += option.toUtf8() + '\n';
        proxied += option.toUtf8() + '\n';
    }
    return direct + '\n' + proxied;
}

// Creates the tables in the data source when they are missing, as the operator's set-up does.
Result<> initialise(const StoreLocation &store)
{
    Result<ScopedConnection> connection =
        LocalStore::openScoped(u"benchSetUp", store, LocalStore::Access::SetUp);
    if (!connection)
        return Failure{connection.error()};
    QSqlDatabase db = connection->database();
    const Result<QString> done = StoreSetUp::init(db);
    if (!done)
        return Failure{done.error()};
    return success();
}

// The school codes of the store's largest block, in print order.
Result<QStringList> largestBlock(const QString &connection)
{
    const Result<QStringList> blocks = ReportCardQueries::blocks(connection);
    if (!blocks)
        return Failure{blocks.error()};
    QStringList largest;
    for (const QString &block : *blocks) {
        const Result<QStringList> codes = ReportCardQueries::schoolCodes(connection, {block, {}});
        if (!codes)
            return Failure{codes.error()};
        if (codes->size() > largest.size())
            largest = *codes;
    }
    return largest;
}

struct ReadOutcome
{
    qsizetype cards = 0;
    int pages = 0;
    double cardSeconds = 0;
    qint64 exportRows = 0;
    double exportSeconds = 0;
};

// Print All of the largest block, then the export, each over a reader's connection of its own.
Result<ReadOutcome> readFrom(const StoreLocation &store, const QDir &folder)
{
    const Result<ScopedConnection> reader =
        LocalStore::openScoped(u"benchReader", store, LocalStore::Access::ReadOnly);
    if (!reader)
        return Failure{reader.error()};
    const Result<QStringList> codes = largestBlock(reader->name());
    if (!codes)
        return Failure{codes.error()};
    if (codes->isEmpty())
        return Failure{QStringLiteral("the store has no school")};
    ReadOutcome outcome;
    QElapsedTimer clock;
    clock.start();
    {
        ReportCardBatch batch(reader->name(), *codes);
        Result<> done = batch.startPdf(folder.filePath(QStringLiteral("cards.pdf")));
        while (done && !batch.atEnd())
            done = batch.renderNext();
        if (done)
            done = batch.finish();
        if (!done)
            return Failure{done.error()};
        outcome.cards = batch.count();
        outcome.pages = batch.pages();
    }
    outcome.cardSeconds = clock.nsecsElapsed() / 1e9;
    clock.restart();
    const Result<qint64> exported = SpreadsheetExport::write(
        reader->database(), folder.filePath(QStringLiteral("schools.xlsx")));
    if (!exported)
        return Failure{exported.error()};
    outcome.exportSeconds = clock.nsecsElapsed() / 1e9;
    outcome.exportRows = *exported;
    return outcome;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

QString seconds(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral(" s");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("standin"),
                                 QStringLiteral("The stand-in's folder (with its store)."));
    parser.addOption({QStringLiteral("delay-ms"),
                      QStringLiteral("The store proxy's delay each way, in ms (default 1)."),
                      QStringLiteral("ms"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("rounds"),
                      QStringLiteral("How many times each case runs, in turns (default 1)."),
                      QStringLiteral("n"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("connections"), QStringLiteral("Source connections."),
                      QStringLiteral("K"),
                      QString::number(TransferSettings::defaultSourceConnections)});
    parser.addOption({QStringLiteral("schools-per-query"),
                      QStringLiteral("Schools a source query."), QStringLiteral("B"),
                      QString::number(TransferSettings::defaultSchoolsPerQuery)});
    parser.addOption({QStringLiteral("store-option"),
                      QStringLiteral("A line added to both store data sources."),
                      QStringLiteral("KEY=VALUE")});
    parser.process(app);
    const double delayMs = parser.value(QStringLiteral("delay-ms")).toDouble();
    const int rounds = parser.value(QStringLiteral("rounds")).toInt();
    Settings settings;
    settings.connections = parser.value(QStringLiteral("connections")).toInt();
    settings.schoolsPerQuery = parser.value(QStringLiteral("schools-per-query")).toInt();
    if (parser.positionalArguments().size() != 1 || delayMs < 0 || rounds < 1 ||
        settings.connections < 1 ||
        settings.connections > TransferSettings::maximumSourceConnections ||
        settings.schoolsPerQuery < 1 ||
        settings.schoolsPerQuery > TransferSettings::maximumSchoolsPerQuery) {
        out << parser.helpText();
        return 2;
    }
    const QDir standin(parser.positionalArguments().at(0));
    const QString socket = standin.filePath(QStringLiteral("socket"));
    qputenv("ODBCSYSINI", standin.filePath(QStringLiteral("odbc")).toLocal8Bit());
    qputenv("PGPASSFILE", standin.filePath(QStringLiteral("store/pgpass")).toLocal8Bit());
    settings.sourceConnectionString = SourceConnectionString::build(
        QStringLiteral("tavo"), qEnvironmentVariable("TAVOVL_STANDIN_PASSWORD", "tavodemo"), socket,
        false);

    LatencyProxy proxy(QDir(socket).filePath(QStringLiteral(".s.PGSQL.5432")).toStdString(),
                       std::chrono::microseconds(qRound64(delayMs * 1000)));
    if (const std::string error = proxy.listen("127.0.0.2", 0); !error.empty()) {
        out << "the latency proxy could not start: " << QString::fromStdString(error) << '\n';
        return 1;
    }
    QTemporaryDir folder;
    const Result<QByteArray> odbcIni =
        benchmarkOdbcIni(standin, proxy.port(), parser.values(QStringLiteral("store-option")));
    QFile iniFile(folder.filePath(QStringLiteral("odbc.ini")));
    if (!odbcIni || !iniFile.open(QIODevice::WriteOnly) || iniFile.write(*odbcIni) < 0) {
        out << (odbcIni ? QStringLiteral("odbc.ini could not be written") : odbcIni.error())
            << '\n';
        return 1;
    }
    iniFile.close();
    qputenv("ODBCINI", QFile::encodeName(iniFile.fileName()));

    const struct
    {
        QString name;
        StoreLocation store;
    } cases[] = {
        {QStringLiteral("(a) SQLite file"),
         {StoreLocation::Kind::SqliteFile, folder.filePath(QStringLiteral("store.sqlite"))}},
        {QStringLiteral("(b) PostgreSQL, socket"),
         {StoreLocation::Kind::OdbcDataSource, QStringLiteral("TAVOVL")}},
        {QStringLiteral("(c) PostgreSQL, %1 ms").arg(delayMs),
         {StoreLocation::Kind::OdbcDataSource, QStringLiteral("TAVOVL_PROXY")}},
    };
    if (const Result<> ready = initialise(cases[1].store); !ready) {
        out << "the PostgreSQL store could not be set up: " << ready.error() << '\n';
        return 1;
    }

    QList<double> wall[3];
    QList<double> writer[3];
    QByteArray digests[3];
    qint64 schools = 0;
    for (int round = 1; round <= rounds; ++round) {
        for (int i = 0; i < 3; ++i) {
            const Result<Outcome> transferred = transfer(settings, cases[i].store);
            if (!transferred) {
                out << cases[i].name << ": " << transferred.error() << '\n';
                return 1;
            }
            const Outcome &outcome = *transferred;
            wall[i] << outcome.seconds;
            writer[i] << outcome.writerSeconds;
            digests[i] = outcome.storeDigest;
            schools = outcome.schools;
            out << QStringLiteral("round %1 %2 %3 (writer %4) store %5\n")
                       .arg(round)
                       .arg(cases[i].name, -24)
                       .arg(seconds(outcome.seconds), 10)
                       .arg(seconds(outcome.writerSeconds))
                       .arg(QString::fromLatin1(outcome.storeDigest))
                << Qt::flush;
        }
    }
    out << QStringLiteral("\n%1 schools, source K = %2, B = %3; medians of %4 round(s):\n")
               .arg(schools)
               .arg(settings.connections)
               .arg(settings.schoolsPerQuery)
               .arg(rounds);
    for (int i = 0; i < 3; ++i)
        out << QStringLiteral("%1 %2 (writer %3)\n")
                   .arg(cases[i].name, -24)
                   .arg(seconds(median(wall[i])), 10)
                   .arg(seconds(median(writer[i])));
    const double ratio = median(wall[2]) / median(wall[0]);
    out << QStringLiteral("(c)/(a) = %1 (target: within 1.5)\n").arg(ratio, 0, 'f', 2);
    const bool identical = digests[0] == digests[1] && digests[1] == digests[2];
    out << (identical ? "the three stores hold the same rows\n" : "THE STORES DIFFER\n");
    if (!identical)
        return 1;

    QList<double> cards[3];
    QList<double> exports[3];
    ReadOutcome last;
    for (int round = 1; round <= rounds; ++round) {
        for (int i = 0; i < 3; ++i) {
            const Result<ReadOutcome> read = readFrom(cases[i].store, QDir(folder.path()));
            if (!read) {
                out << cases[i].name << ": " << read.error() << '\n';
                return 1;
            }
            last = *read;
            cards[i] << last.cardSeconds;
            exports[i] << last.exportSeconds;
            out << QStringLiteral("round %1 %2 cards %3, export %4\n")
                       .arg(round)
                       .arg(cases[i].name, -24)
                       .arg(seconds(last.cardSeconds), 10)
                       .arg(seconds(last.exportSeconds), 10)
                << Qt::flush;
        }
    }
    out << QStringLiteral("\nThe largest block's %1 cards (%2 pages) and the export of %3 schools; "
                          "medians of %4 round(s):\n")
               .arg(last.cards)
               .arg(last.pages)
               .arg(last.exportRows)
               .arg(rounds);
    for (int i = 0; i < 3; ++i)
        out << QStringLiteral("%1 cards %2 (%3 x the file), export %4 (%5 x the file)\n")
                   .arg(cases[i].name, -24)
                   .arg(seconds(median(cards[i])), 10)
                   .arg(median(cards[i]) / median(cards[0]), 0, 'f', 2)
                   .arg(seconds(median(exports[i])), 10)
                   .arg(median(exports[i]) / median(exports[0]), 0, 'f', 2);
    return 0;
}
