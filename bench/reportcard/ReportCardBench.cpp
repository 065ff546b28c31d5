// Writes the report cards of generated schools to PDF and prints cards per second and the
// process's memory as the run goes on. Fills a temporary SQLite store with synthetic rows first.
//
//   tavovl_reportcard_bench [--cards 200] [--teachers 10] [--keep last.pdf]

#include "bench/common/ProcessMemory.h"

#include "bench/reportcard/SyntheticCardStore.h"
#include "reportcard/ReportCard.h"
#include "store/LocalStore.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const QString connection = QStringLiteral("bench");

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    SyntheticCardStore::useOffscreenPlatform(dir);
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("cards"), QStringLiteral("Cards to write."),
                      QStringLiteral("n"), QStringLiteral("200")});
    parser.addOption({QStringLiteral("teachers"), QStringLiteral("Teachers per school."),
                      QStringLiteral("n"), QStringLiteral("10")});
    parser.addOption({QStringLiteral("keep"),
                      QStringLiteral("Copy the last card's PDF to file, to look at."),
                      QStringLiteral("file")});
    parser.process(app);
    const int cards = qMax(1, parser.value(QStringLiteral("cards")).toInt());
    const int teachers = qMax(1, parser.value(QStringLiteral("teachers")).toInt());

    QTextStream out(stdout);
    if (const Result<> created =
            SyntheticCardStore::create(connection, dir.filePath("store.sqlite"), cards, teachers);
        !created) {
        out << "cannot fill the store: " << created.error() << "\n";
        return 1;
    }
    const QString pdf = dir.filePath(QStringLiteral("card.pdf"));
    QElapsedTimer total;
    qint64 fillNs = 0;
    qint64 pdfNs = 0;
    long baseline = 0;
    total.start();
    for (int i = 0; i < cards; ++i) {
        QElapsedTimer step;
        step.start();
        const Result<std::unique_ptr<ReportCard>> card =
            ReportCard::create(connection, SyntheticCardStore::code(i));
        fillNs += step.nsecsElapsed();
        step.restart();
        const Result<> written =
            card && (*card)->schoolFound()
                ? (*card)->document()->writePdf(pdf)
                : Result<>(Failure{card ? QStringLiteral("no such school") : card.error()});
        if (!written) {
            out << "card " << i << " failed: " << written.error() << "\n";
            return 1;
        }
        pdfNs += step.nsecsElapsed();
        if (i == 9)
            baseline = ProcessMemory::kilobytes("VmRSS:");
        if (i == 9 || (i + 1) % 50 == 0 || i + 1 == cards)
            out << "after " << (i + 1) << " cards: VmRSS " << ProcessMemory::kilobytes("VmRSS:")
                << " kB\n";
    }
    const double seconds = total.nsecsElapsed() / 1e9;
    out << cards << " cards of " << teachers << " teachers (" << QFileInfo(pdf).size() / 1024
        << " kB, last card) in " << QString::number(seconds, 'f', 2)
        << " s: " << QString::number(cards / seconds, 'f', 1) << " cards/s\n"
        << "per card: filling " << QString::number(fillNs / 1e6 / cards, 'f', 2)
        << " ms, layout and PDF " << QString::number(pdfNs / 1e6 / cards, 'f', 2) << " ms\n"
        << "peak memory (VmHWM) " << ProcessMemory::kilobytes("VmHWM:") << " kB; VmRSS grew "
        << (ProcessMemory::kilobytes("VmRSS:") - baseline) << " kB after the tenth card\n";
    const QString keep = parser.value(QStringLiteral("keep"));
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        if (!QFile::copy(pdf, keep))
            out << "cannot copy the last card to " << keep << "\n";
    }
    LocalStore::close(connection);
    return 0;
}
