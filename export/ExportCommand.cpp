#include "export/ExportCommand.h"

#include "export/SpreadsheetExport.h"
#include "store/StoreOption.h"
#include "util/CommandConsole.h"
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

} // namespace

int runExportCommand(const QStringList &arguments)
{
    CommandConsole command(QStringLiteral("export"), QStringLiteral("export [options]"));
    QCommandLineParser &parser = command.parser();
    describe(parser);
    if (const std::optional<int> ended = command.read(arguments))
        return *ended;
    const QString output = parser.value(QStringLiteral("output"));
    if (output.isEmpty())
        return command.refuse(QStringLiteral("--output FILE.xlsx is required."));
    if (const Result<> name = checkOutputFileName(output, QStringLiteral("xlsx")); !name)
        return command.refuse(name.error());
    if (const Result<> store =
            StoreOption::apply(parser).and_then(StoreOption::requireExistingStore);
        !store)
        return command.fail(store.error());

    // SIGINT and SIGTERM stop the export between rows; the file is then not written.
    const InterruptSignals interrupts;
    const Result<SpreadsheetExport::Written> written = SpreadsheetExport::writeFromLocalStore(
        output, [](qint64, qint64) { return InterruptSignals::received() == 0; });
    // A signal also ends an export that failed after it came with the cancel's words.
    if ((!written || written->cancelled) && InterruptSignals::received())
        return command.fail(
            QStringLiteral("cancelled: no spreadsheet was written; %1 is as it was before")
                .arg(QDir::toNativeSeparators(output)),
            InterruptSignals::exitStatus());
    if (!written)
        return command.fail(written.error());
    QTextStream(stdout) << written->rows << " rows written to " << QDir::toNativeSeparators(output)
                        << "\n";
    return 0;
}
