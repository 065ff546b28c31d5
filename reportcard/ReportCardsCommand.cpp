#include "reportcard/ReportCardsCommand.h"

#include "reportcard/CardCommandLine.h"
#include "reportcard/ReportCardBatch.h"
#include "reportcard/ReportCardQueries.h"
#include "reportcard/ReportCardSettings.h"
#include "store/StoreLocation.h"
#include "store/StoreSnapshot.h"
#include "util/InterruptSignals.h"
#include "util/OutputFileName.h"
#include "util/TerminalText.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace {

// "block "X", management "Y"" for the messages; empty for the whole store.
QString describe(const ReportCardQueries::SchoolFilter &filter)
{
    QStringList parts;
    if (filter.block)
        parts << QStringLiteral("block \"%1\"").arg(*filter.block);
    if (filter.management)
        parts << QStringLiteral("management \"%1\"").arg(*filter.management);
    return parts.join(QStringLiteral(", "));
}

// Progress on standard error: on a terminal one line that is written over (school n of N,
// cards a second, time left), elsewhere a line a school, as a log wants it; nothing when quiet.
class ProgressPrinter
{
public:
    explicit ProgressPrinter(bool quiet)
        : m_quiet(quiet), m_terminal(isatty(fileno(stderr)) != 0), m_stream(stderr)
    {
        m_clock.start();
    }

    void school(qsizetype number, qsizetype count, const QString &code)
    {
        if (m_quiet)
            return;
        if (!m_terminal) {
            m_stream << "tavovl report-cards: school " << number << " of " << count << ": "
                     << TerminalText::escaped(code) << "\n";
            m_stream.flush();
            return;
        }
        const double seconds = m_clock.elapsed() / 1000.0;
        const double rate = number > 1 && seconds > 0 ? (number - 1) / seconds : 0;
        QString line =
            QStringLiteral("tavovl report-cards: school %1 of %2").arg(number).arg(count);
        if (rate > 0)
            line += QStringLiteral(", %1 cards a second, %2 s left")
                        .arg(rate, 0, 'f', 1)
                        .arg(qRound64((count - number + 1) / rate));
        m_stream << "\r" << line << "\x1b[K";
        m_stream.flush();
        m_lineOpen = true;
    }

    // Ends the line written over, so that what follows starts on a line of its own.
    void finish()
    {
        if (m_lineOpen)
            m_stream << "\n";
        m_stream.flush();
        m_lineOpen = false;
    }

private:
    bool m_quiet;
    bool m_terminal;
    bool m_lineOpen = false;
    QTextStream m_stream;
    QElapsedTimer m_clock;
};

// Paints every card. A signal stops it between cards, leaving the batch unfinished for the
// caller to cancel.
Result<> render(ReportCardBatch &batch, ProgressPrinter &progress)
{
    while (!batch.atEnd()) {
        if (InterruptSignals::received())
            return success();
        progress.school(batch.done() + 1, batch.count(), batch.nextSchool());
        if (Result<> rendered = batch.renderNext(); !rendered)
            return rendered;
    }
    return batch.finish();
}

// The command's options, described once on its parser.
struct CardsOptions
{
    QCommandLineOption output;
    QCommandLineOption block;
    QCommandLineOption management;
    QCommandLineOption quiet;
    QCommandLineOption jobs;
};

CardsOptions describeOptions(QCommandLineParser &parser)
{
    CardsOptions options{
        QCommandLineOption(QStringLiteral("output"), QStringLiteral("The PDF file to write."),
                           QStringLiteral("file")),
        QCommandLineOption(QStringLiteral("block"),
                           QStringLiteral("Only the schools of this PE block."),
                           QStringLiteral("pe")),
        QCommandLineOption(QStringLiteral("management"),
                           QStringLiteral("Only the schools of this management."),
                           QStringLiteral("mgt")),
        QCommandLineOption(QStringLiteral("quiet"),
                           QStringLiteral("Print no progress, only the result.")),
        QCommandLineOption(
            QStringLiteral("jobs"),
            QStringLiteral(
                "Threads that lay out and paint the cards, 1 to %1 (default: the setting "
                "reportCards/jobs, else one a core, here %2; 1 paints them one after the "
                "other).")
                .arg(ReportCardSettings::maximumJobs)
                .arg(ReportCardSettings::defaultJobs()),
            QStringLiteral("N")),
    };
    parser.addOptions(
        {options.output, options.block, options.management, options.quiet, options.jobs});
    return options;
}

// The number of jobs: --jobs when given, otherwise the setting. A --jobs out of range is refused
// rather than clamped, since the operator asked for that number.
Result<int> jobCountOf(const QCommandLineParser &parser, const QCommandLineOption &jobs)
{
    if (!parser.isSet(jobs))
        return ReportCardSettings::jobs();
    bool ok = false;
    const int jobCount = parser.value(jobs).toInt(&ok);
    if (!ok || jobCount < 1 || jobCount > ReportCardSettings::maximumJobs)
        return Failure{QStringLiteral("--jobs wants a whole number from 1 to %1")
                           .arg(ReportCardSettings::maximumJobs)};
    return jobCount;
}

// Writes the cards of codes into output and says how it ended; the caller holds the snapshot
// the codes were read in, so that every card comes from that same moment.
int writeCards(CardCommandLine &command, const QString &connectionName, const QStringList &codes,
               int jobCount, const QString &output, bool quiet)
{
    // SIGINT and SIGTERM stop the run between cards: no file is written.
    const InterruptSignals interrupts;
    ReportCardBatch batch(connectionName, codes,
                          ReportCardSettings::jobsFor(int(codes.size()), jobCount));
    batch.setStopCheck([] { return InterruptSignals::received() != 0; });
    ProgressPrinter progress(quiet);
    Result<> written = batch.startPdf(output);
    if (written)
        written = render(batch, progress);
    progress.finish();
    // A signal stops the run between cards, or while the jobs' pages are put together.
    const bool interrupted = InterruptSignals::received() != 0;
    if ((written && !batch.atEnd()) || (!written && interrupted)) {
        batch.cancel();
        return command.fail(
            QStringLiteral("cancelled: no report cards were written; %1 is as it was before")
                .arg(output),
            InterruptSignals::exitStatus());
    }
    if (!written)
        return command.fail(written.error());
    QTextStream(stdout) << batch.done() << " report cards, " << batch.pages()
                        << " pages: " << output << "\n";
    return 0;
}

} // namespace

int runReportCardsCommand(const QStringList &arguments)
{
    CardCommandLine command(
        QStringLiteral("report-cards"),
        QStringLiteral("Writes the School Report Cards of every school of a block (and "
                       "management), or of the whole local store, into one PDF file, in "
                       "school-code order."));
    QCommandLineParser &parser = command.parser();
    const CardsOptions options = describeOptions(parser);
    if (const std::optional<int> ended = command.parse(arguments))
        return *ended;
    const QString output = parser.value(options.output);
    if (output.isEmpty())
        return command.fail(QStringLiteral("--output FILE.pdf is needed"), 2);
    if (const Result<> name = checkOutputFileName(output, QStringLiteral("pdf")); !name)
        return command.fail(name.error(), 2);
    const Result<int> jobCount = jobCountOf(parser, options.jobs);
    if (!jobCount)
        return command.fail(jobCount.error(), 2);

    ReportCardQueries::SchoolFilter filter;
    if (parser.isSet(options.block))
        filter.block = parser.value(options.block);
    if (parser.isSet(options.management))
        filter.management = parser.value(options.management);
    const Result<QString> store = command.openStore();
    if (!store)
        return command.fail(store.error());
    const QString &connectionName = *store;
    // The list of schools and every card come from one moment of the store.
    const StoreSnapshot snapshot(connectionName);
    if (const Result<> begun = snapshot.begun(); !begun)
        return command.fail(begun.error());
    const Result<QStringList> codes = ReportCardQueries::schoolCodes(connectionName, filter);
    if (!codes)
        return command.fail(codes.error());
    if (codes->isEmpty()) {
        const QString which = describe(filter);
        return command.fail(
            QStringLiteral("there is no school%1 in the local store %2; no file was written")
                .arg(which.isEmpty() ? QString() : QStringLiteral(" of ") + which,
                     StoreLocation::current().describe()));
    }
    return writeCards(command, connectionName, *codes, *jobCount, output,
                      parser.isSet(options.quiet));
}
