#include "reportcard/ReportCardCommand.h"

#include "reportcard/CardCommandLine.h"
#include "reportcard/ReportCard.h"
#include "store/StoreLocation.h"
#include "util/OutputFileName.h"

int runReportCardCommand(const QStringList &arguments)
{
    CardCommandLine command(
        QStringLiteral("report-card"),
        QStringLiteral("Writes the School Report Card of one school of the local store as a PDF "
                       "file (A4 portrait)."));
    const QCommandLineOption school(QStringLiteral("school"),
                                    QStringLiteral("The school code of the school."),
                                    QStringLiteral("code"));
    const QCommandLineOption output(
        QStringLiteral("output"), QStringLiteral("The PDF file to write."), QStringLiteral("file"));
    QCommandLineParser &parser = command.parser();
    parser.addOption(school);
    parser.addOption(output);
    if (const std::optional<int> ended = command.parse(arguments))
        return *ended;
    if (parser.value(school).isEmpty() || parser.value(output).isEmpty())
        return command.fail(QStringLiteral("both --school CODE and --output FILE.pdf are needed"),
                            2);
    if (const Result<> name = checkOutputFileName(parser.value(output), QStringLiteral("pdf"));
        !name)
        return command.fail(name.error(), 2);

    const Result<QString> store = command.openStore();
    if (!store)
        return command.fail(store.error());
    const Result<std::unique_ptr<ReportCard>> made =
        ReportCard::create(*store, parser.value(school));
    if (!made)
        return command.fail(made.error());
    const ReportCard *card = made->get();
    if (!card->schoolFound())
        return command.fail(
            QStringLiteral("there is no school with the code \"%1\" in the local store %2")
                .arg(parser.value(school), StoreLocation::current().describe()));
    if (const Result<> written = card->document()->writePdf(parser.value(output)); !written)
        return command.fail(written.error());
    return 0;
}
