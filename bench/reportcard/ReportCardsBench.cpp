// Writes the report cards of every school of a generated store into one PDF, as Print All and
// `tavovl report-cards` do, and prints pages per second and the process's memory as the run
// goes on. Fills a temporary SQLite store with synthetic rows first.
//
//   tavovl_reportcards_bench [--schools 5000] [--teachers 10] [--keep all.pdf]

#include "bench/common/ProcessMemory.h"
#include "bench/reportcard/SyntheticCardStore.h"

#include "reportcard/ReportCardBatch.h"
#include "reportcard/ReportCardQueries.h"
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

// The school codes in print order, read the way Print All reads them.
QStringList schoolCodes()
{
    return ReportCardQueries::schoolCodes(connection, {}).valueOr({});
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    SyntheticCardStore::useOffscreenPlatform(dir);
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("schools"), QStringLiteral("Schools in the store."),
                      QStringLiteral("n"), QStringLiteral("5000")});
    parser.addOption({QStringLiteral("teachers"), QStringLiteral("Teachers per school."),
                      QStringLiteral("n"), QStringLiteral("10")});
    parser.addOption({QStringLiteral("keep"), QStringLiteral("Copy the PDF to file, to look at."),
                      QStringLiteral("file")});
    parser.process(app);
    const int schools = qMax(1, parser.value(QStringLiteral("schools")).toInt());
    const int teachers = qMax(1, parser.value(QStringLiteral("teachers")).toInt());

    QTextStream out(stdout);
    if (const Result<> created =
            SyntheticCardStore::create(connection, dir.filePath("store.sqlite"), schools, teachers);
        !created) {
        out << "cannot fill the store: " << created.error() << "\n";
        return 1;
    }
    const long beforeKb = ProcessMemory::kilobytes("VmRSS:");
    long highestKb = beforeKb; // the kernel updates VmHWM lazily; sampled as well
    const QString pdf = dir.filePath(QStringLiteral("all.pdf"));
    QElapsedTimer total;
    total.start();
    {
        ReportCardBatch batch(connection, schoolCodes());
        Result<> run = batch.startPdf(pdf);
        while (run && !batch.atEnd()) {
            run = batch.renderNext();
            const int done = batch.done();
            if (done % 100 == 0)
                highestKb = qMax(highestKb, ProcessMemory::kilobytes("VmRSS:"));
            if (done == 100 || done % 1000 == 0)
                out << "after " << done << " cards (" << batch.pages() << " pages): VmRSS "
                    << ProcessMemory::kilobytes("VmRSS:") << " kB\n";
        }
        if (run)
            run = batch.finish();
        if (!run) {
            out << "the run failed: " << run.error() << "\n";
            return 1;
        }
        const double seconds = total.nsecsElapsed() / 1e9;
        out << batch.done() << " cards of " << teachers << " teachers, " << batch.pages()
            << " pages, in one PDF of " << QFileInfo(pdf).size() / 1024 << " kB, in "
            << QString::number(seconds, 'f', 2)
            << " s: " << QString::number(batch.pages() / seconds, 'f', 1) << " pages/s, "
            << QString::number(batch.done() / seconds, 'f', 1) << " cards/s\n";
    }
    out << "memory: VmRSS " << beforeKb << " kB before the first card, peak "
        << qMax(highestKb, ProcessMemory::peakKilobytes()) << " kB\n";
    const QString keep = parser.value(QStringLiteral("keep"));
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        if (!QFile::copy(pdf, keep))
            out << "cannot copy the PDF to " << keep << "\n";
    }
    LocalStore::close(connection);
    return 0;
}
