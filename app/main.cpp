#include "app/Command.h"
#include "app/NoDisplay.h"
#include "app/ProgramArguments.h"
#include "files/StagedFile.h"
#include "shell/LauncherWindow.h"
#include "shell/ShellResources.h"
#include "store/StoreOption.h"
#include "util/InterruptSignals.h"
#include "util/TerminalText.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QIcon>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

void setNames()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TAVOVL"));
    QCoreApplication::setApplicationName(QStringLiteral("tavovl"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVOVL_VERSION));
    // The desktop matches the program's windows to its desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(TAVOVL_APP_ID));
}

void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("School data transfer, report cards and spreadsheet export.\n"
                       "Without a command the launcher opens.\n\n") +
        commandSummaries());
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(StoreOption::option());
    parser.addPositionalArgument(
        QStringLiteral("command"),
        QStringLiteral("Optional: transfer, export, report-card, report-cards or store."),
        QStringLiteral("[command]"));
}

// The arguments as the C strings a Qt application takes; they outlive the application.
class ArgumentVector
{
public:
    explicit ArgumentVector(const QStringList &arguments)
    {
        for (const QString &argument : arguments)
            m_storage.push_back(argument.toLocal8Bit());
        for (QByteArray &argument : m_storage)
            m_pointers.push_back(argument.data());
        m_pointers.push_back(nullptr);
        m_count = int(m_storage.size());
    }
    int &count() { return m_count; }
    char **values() { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_storage;
    std::vector<char *> m_pointers;
    int m_count = 0;
};

// The terminal gets the program's own messages only: what Qt says while it starts up (no
// runtime folder; for a command on the offscreen platform, that platform's notes) is not for
// the operator, nor, while a command runs, the ODBC driver's notes on a failed statement, which
// the command reports in its own words. Qt's errors still show, and so do the window system's
// notes for the launcher (why no display could be reached).
bool commandRunning = false;

void quietStartupMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (NoDisplay::takeMessage(type, context, message))
        return;
    const bool qtNote =
        commandRunning && context.category && qstrncmp(context.category, "qt.", 3) == 0;
    const bool driverNote = commandRunning && message.startsWith(QLatin1StringView("QODBC"));
    const bool runtimeFolder = message.startsWith(QLatin1StringView("QStandardPaths: "));
    if (type != QtCriticalMsg && type != QtFatalMsg && (qtNote || driverNote || runtimeFolder))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

int runCommand(const Command &command, const QStringList &arguments)
{
    commandRunning = true;
    ArgumentVector argv(arguments);
    std::unique_ptr<QCoreApplication> app;
    if (command.needsGui) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argv.count(), argv.values());
    } else {
        app = std::make_unique<QCoreApplication>(argv.count(), argv.values());
    }
    setNames();
    return command.run(app->arguments());
}

// As GNU programs say it: the name and version, then the copyright and what it allows.
QString versionText()
{
    return QStringLiteral("tavovl " TAVOVL_VERSION "\n"
                          "Copyright (C) " TAVOVL_COPYRIGHT "\n"
                          "All rights reserved; see /usr/share/doc/tavovl/copyright.\n");
}

int answerHelpOrVersion(const QStringList &arguments)
{
    ArgumentVector argv(arguments);
    QCoreApplication app(argv.count(), argv.values());
    setNames();
    QCommandLineParser parser;
    describe(parser);
    // --help-all adds Qt's own options, which only the parser itself prints.
    if (parser.parse(app.arguments()) && !parser.isSet(QStringLiteral("help-all"))) {
        if (parser.isSet(QStringLiteral("help")))
            QTextStream(stdout) << TerminalText::wrapped(parser.helpText());
        else if (parser.isSet(QStringLiteral("version")))
            QTextStream(stdout) << versionText();
        return 0;
    }
    parser.process(app);
    return 0;
}

int runLauncher(const QStringList &arguments)
{
    if (const Result<> display = NoDisplay::checkBeforeStart(); !display)
        NoDisplay::exitBecause(display.error());
    ArgumentVector argv(arguments);
    NoDisplay::startWatching();
    QApplication app(argv.count(), argv.values());
    NoDisplay::stopWatching();
    setNames();
    app.setWindowIcon(programIcon());
    QCommandLineParser parser;
    describe(parser);
    parser.process(app);
    if (const Result<> store = StoreOption::apply(parser); !store) {
        std::fprintf(stderr, "tavovl: %s\n", qPrintable(store.error()));
        return 1;
    }

    auto *launcher = new LauncherWindow();
    launcher->show();
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    QStringList given;
    for (int i = 0; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    const Result<ProgramArguments> read = readProgramArguments(given);
    if (!read) {
        std::fprintf(stderr, "%s\n", qPrintable(TerminalText::escaped(read.error())));
        return 2;
    }
    const ProgramArguments &program = *read;
    qInstallMessageHandler(quietStartupMessages);
    // A command ended at once by a second signal leaves no half-written output behind.
    InterruptSignals::setLastWords(&StagedFile::removeUnfinished);
    switch (program.action) {
    case ProgramArguments::Action::RunCommand:
        return runCommand(*program.command, program.arguments);
    case ProgramArguments::Action::HelpOrVersion:
        return answerHelpOrVersion(program.arguments);
    case ProgramArguments::Action::Launcher:
        break;
    }
    return runLauncher(program.arguments);
}
