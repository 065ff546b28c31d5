// Runs `tavovl report-cards` over one store with several numbers of jobs side by side, in turns,
// each run a process of its own: wall time, pages a second, peak memory (the child's maximum
// resident set) and file size, each as a ratio to the one-job run of the same round. Then the
// single card's command against the program's start-up (`tavovl --version`), median of a few.
//
//   tavovl_reportcards_jobs_bench --tavovl build-release/app/tavovl --store STORE.sqlite
//       [--jobs 1,8] [--rounds 1] [--block PE] [--school CODE] [--singles 15]

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct Run
{
    int status = -1;
    double seconds = 0;
    long peakKb = 0;
    QString out;
};

// Runs the program with its output to a file; the child's peak memory from wait4().
Run runProcess(const QString &program, const QStringList &arguments, const QString &outFile)
{
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray out = QFile::encodeName(outFile);
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    Run run;
    QElapsedTimer clock;
    clock.start();
    pid_t child = -1;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return run;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    run.seconds = clock.nsecsElapsed() / 1e9;
    run.peakKb = usage.ru_maxrss;
    QFile result(outFile);
    if (result.open(QIODevice::ReadOnly))
        run.out = QString::fromLocal8Bit(result.readAll()).trimmed();
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption(
        {QStringLiteral("tavovl"), QStringLiteral("The program."), QStringLiteral("path")});
    parser.addOption(
        {QStringLiteral("store"), QStringLiteral("The store to print."), QStringLiteral("path")});
    parser.addOption({QStringLiteral("jobs"), QStringLiteral("Job counts, the first the peer."),
                      QStringLiteral("list"), QStringLiteral("1,8")});
    parser.addOption({QStringLiteral("rounds"), QStringLiteral("Rounds of every job count."),
                      QStringLiteral("n"), QStringLiteral("1")});
    parser.addOption(
        {QStringLiteral("block"), QStringLiteral("Only this PE block."), QStringLiteral("pe")});
    parser.addOption({QStringLiteral("school"), QStringLiteral("The single card's school."),
                      QStringLiteral("code")});
    parser.addOption({QStringLiteral("singles"), QStringLiteral("Runs of the single card."),
                      QStringLiteral("n"), QStringLiteral("15")});
    parser.process(app);
    const QString program = parser.value(QStringLiteral("tavovl"));
    const QString store = parser.value(QStringLiteral("store"));
    QTextStream out(stdout);
    if (program.isEmpty() || store.isEmpty()) {
        out << "give --tavovl and --store\n";
        return 2;
    }
    QTemporaryDir dir(QFileInfo(store).absolutePath() + QStringLiteral("/jobs-bench-XXXXXX"));
    const QString log = dir.filePath(QStringLiteral("out.txt"));

    QList<int> jobCounts;
    for (const QString &n : parser.value(QStringLiteral("jobs")).split(u','))
        jobCounts << n.toInt();
    const int rounds = std::max(1, parser.value(QStringLiteral("rounds")).toInt());
    for (int round = 1; round <= rounds; ++round) {
        double peerSeconds = 0;
        long peerPeak = 0;
        qint64 peerSize = 0;
        for (const int jobs : jobCounts) {
            const QString pdf = dir.filePath(QStringLiteral("cards-%1.pdf").arg(jobs));
            QStringList arguments{QStringLiteral("report-cards"),
                                  QStringLiteral("--store"),
                                  store,
                                  QStringLiteral("--output"),
                                  pdf,
                                  QStringLiteral("--quiet"),
                                  QStringLiteral("--jobs"),
                                  QString::number(jobs)};
            if (parser.isSet(QStringLiteral("block")))
                arguments << QStringLiteral("--block") << parser.value(QStringLiteral("block"));
            const Run run = runProcess(program, arguments, log);
            const qint64 size = QFileInfo(pdf).size();
            const int pages = run.out.section(u',', 1).trimmed().section(u' ', 0, 0).toInt();
            if (jobs == jobCounts.first()) {
                peerSeconds = run.seconds;
                peerPeak = run.peakKb;
                peerSize = size;
            }
            out << QStringLiteral("round %1, --jobs %2: status %3, %4 s (%5 of the first), "
                                  "%6 pages a second, peak %7 MiB (%8), file %9 MB (%10): %11\n")
                       .arg(round)
                       .arg(jobs)
                       .arg(run.status)
                       .arg(run.seconds, 0, 'f', 1)
                       .arg(run.seconds / peerSeconds, 0, 'f', 3)
                       .arg(pages / run.seconds, 0, 'f', 0)
                       .arg(run.peakKb / 1024.0, 0, 'f', 0)
                       .arg(double(run.peakKb) / peerPeak, 0, 'f', 2)
                       .arg(size / 1e6, 0, 'f', 1)
                       .arg(double(size) / peerSize, 0, 'f', 3)
                       .arg(run.out);
            out.flush();
            QFile::remove(pdf);
        }
    }

    if (!parser.isSet(QStringLiteral("school")))
        return 0;
    const int singles = std::max(1, parser.value(QStringLiteral("singles")).toInt());
    std::vector<double> card;
    std::vector<double> startUp;
    const QString pdf = dir.filePath(QStringLiteral("card.pdf"));
    for (int i = 0; i < singles; ++i) {
        startUp.push_back(runProcess(program, {QStringLiteral("--version")}, log).seconds);
        card.push_back(
            runProcess(program,
                       {QStringLiteral("report-card"), QStringLiteral("--store"), store,
                        QStringLiteral("--school"), parser.value(QStringLiteral("school")),
                        QStringLiteral("--output"), pdf},
                       log)
                .seconds);
    }
    out << QStringLiteral("single card: median %1 ms; the program's start-up (--version) %2 ms; "
                          "the card %3 times the start-up\n")
               .arg(median(card) * 1000, 0, 'f', 1)
               .arg(median(startUp) * 1000, 0, 'f', 1)
               .arg(median(card) / median(startUp), 0, 'f', 2);
    return 0;
}
