#include "ReportCardCommand.h"

#include "LocalStore.h"
#include "StoreLocation.h"
#include "StoreOption.h"
#include "rpt_reportCard.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

namespace {

const QString connectionName = QStringLiteral("reportCardCommand");

// Closes the command's store connection on every way out.
struct CommandConnection
{
    ~CommandConnection() { LocalStore::close(connectionName); }
};

int fail(const QString &message, int status = 1)
{
    QTextStream(stderr) << "tavovl report-card: " << message << "\n";
    return status;
}

} // namespace

int runReportCardCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes the School Report Card of one school of the local store as a PDF "
                       "file (A4 portrait)."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption school(QStringLiteral("school"),
                                    QStringLiteral("The school code of the school."),
                                    QStringLiteral("code"));
    const QCommandLineOption output(
        QStringLiteral("output"), QStringLiteral("The PDF file to write."), QStringLiteral("file"));
    parser.addOption(school);
    parser.addOption(output);
    parser.addOption(StoreOption::option());

    QStringList commandLine = arguments;
    if (commandLine.size() > 1)
        commandLine.removeAt(1); // the command's own name
    if (!parser.parse(commandLine))
        return fail(parser.errorText(), 2);
    if (parser.isSet(help)) {
        QTextStream(stdout) << parser.helpText().replace(QStringLiteral("[options]"),
                                                         QStringLiteral("report-card [options]"));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument %1").arg(parser.positionalArguments()[0]),
                    2);
    if (parser.value(school).isEmpty() || parser.value(output).isEmpty())
        return fail(QStringLiteral("both --school CODE and --output FILE.pdf are needed"), 2);
    StoreOption::apply(parser);
    // Reading a card never makes a store: a mistyped --store would leave an empty one behind.
    const StoreLocation &store = StoreLocation::current();
    if (store.kind == StoreLocation::Kind::SqliteFile && !QFileInfo::exists(store.path))
        return fail(QStringLiteral("the local store %1 does not exist").arg(store.describe()));

    CommandConnection closeOnExit;
    const QString storeError = LocalStore::open(connectionName);
    if (!storeError.isEmpty())
        return fail(storeError);
    QString error;
    const std::unique_ptr<rpt_reportCard> card =
        rpt_reportCard::create(connectionName, parser.value(school), &error);
    if (!card)
        return fail(error);
    if (!card->schoolFound())
        return fail(QStringLiteral("there is no school with the code \"%1\" in the local store %2")
                        .arg(parser.value(school), StoreLocation::current().describe()));
    error = card->document()->writePdf(parser.value(output));
    if (!error.isEmpty())
        return fail(error);
    return 0;
}
