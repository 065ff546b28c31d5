#include "app/Command.h"

#include "export/ExportCommand.h"
#include "reportcard/ReportCardCommand.h"
#include "reportcard/ReportCardsCommand.h"
#include "store/StoreCommand.h"
#include "transfer/TransferCommand.h"

namespace {
const Command commands[] = {
    {"transfer", "Refill the local store from the source database.", false, runTransferCommand},
    {"export", "Write every school to a spreadsheet file.", false, runExportCommand},
    {"report-card", "Write one school's report card as PDF.", true, runReportCardCommand},
    {"report-cards", "Write the cards of a block or of all schools into one PDF.", true,
     runReportCardsCommand},
    {"store", "Set up the store's tables: tavovl store init.", false, runStoreCommand},
};
} // namespace

const Command *findCommand(const QString &name)
{
    for (const Command &command : commands) {
        if (name == QLatin1StringView(command.name))
            return &command;
    }
    return nullptr;
}

QString commandSummaries()
{
    QString text = QStringLiteral("Commands:\n");
    for (const Command &command : commands)
        text += QStringLiteral("  %1  %2\n")
                    .arg(QString::fromLatin1(command.name), -12)
                    .arg(QString::fromLatin1(command.summary));
    return text + QStringLiteral("\"tavovl COMMAND --help\" lists a command's options.\n");
}
