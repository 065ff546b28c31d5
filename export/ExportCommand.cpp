#include "export/ExportCommand.h"

#include "export/SpreadsheetExport.h"
#include "store/StoreOption.h"
#include "util/CommandArguments.h"
#include "util/CommandMessage.h"
#include "util/InterruptSignals.h"
#include "util/OutputFileName.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

namespace {

QCommandLineOption outputOption()
{
    return QCommandLineOption(QStringLiteral("output"),
                              QStringLiteral("Write the workbook to <file> (an .xlsx file)."),
                              QStringLiteral("file"));
}

void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Writes every school of the local store to a spreadsheet workbook."));
    parser.addHelpOption();
    parser.addOption(outputOption());
    parser.addOption(StoreOption::option());
}

// The message on standard error; returns status.
int fail(const QString &text, int status = 1)
{
    printCommandMessage(QStringLiteral("export"), text);
    return status;
}

int usageError(const QString &text)
{
    return fail(text, 2);
}

} // namespace

int runExportCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    describe(parser);
    if (const std::optional<int> ended = readCommandArguments(
            parser, QStringLiteral("export"), arguments, QStringLiteral("export [options]")))
        return *ended;
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument %1")
                              .arg(parser.positionalArguments().constFirst()));
    const QString output = parser.value(QStringLiteral("output"));
    if (output.isEmpty())
        return usageError(QStringLiteral("--output FILE.xlsx is required."));
    if (const Result<> name = checkOutputFileName(output, QStringLiteral("xlsx")); !name)
        return usageError(name.error());
    if (const Result<> store = StoreOption::apply(parser); !store)
        return fail(store.error());
    if (const Result<> store = StoreOption::requireExistingStore(); !store)
        return fail(store.error());

    // SIGINT and SIGTERM stop the export between rows; the file is then not written.
    const InterruptSignals interrupts;
    const Result<qint64> rows = SpreadsheetExport::writeFromLocalStore(
        output, [](qint64, qint64) { return InterruptSignals::received() == 0; });
    if (!rows && InterruptSignals::received())
        return fail(QStringLiteral("cancelled: no spreadsheet was written; %1 is as it was before")
                        .arg(QDir::toNativeSeparators(output)),
                    InterruptSignals::exitStatus());
    if (!rows)
        return fail(rows.error());
    QTextStream(stdout) << *rows << " rows written to " << QDir::toNativeSeparators(output) << "\n";
    return 0;
}
