#include "app/ProgramArguments.h"

#include <algorithm>

namespace {

const QString programName = QStringLiteral("tavovl");

bool isHelpOrVersion(const QString &argument)
{
    static const QStringList flags = {QStringLiteral("-h"), QStringLiteral("--help"),
                                      QStringLiteral("-?"), QStringLiteral("--help-all"),
                                      QStringLiteral("-v"), QStringLiteral("--version")};
    return flags.contains(argument);
}

// The options QApplication itself reads for the launcher's window, with a value each but the
// last ones.
bool isQtOptionWithValue(const QString &argument)
{
    static const QStringList options = {QStringLiteral("-platform"),
                                        QStringLiteral("-platformpluginpath"),
                                        QStringLiteral("-platformtheme"),
                                        QStringLiteral("-plugin"),
                                        QStringLiteral("-display"),
                                        QStringLiteral("-style"),
                                        QStringLiteral("-stylesheet"),
                                        QStringLiteral("-geometry"),
                                        QStringLiteral("-qwindowgeometry"),
                                        QStringLiteral("-qwindowtitle"),
                                        QStringLiteral("-qwindowicon"),
                                        QStringLiteral("-session"),
                                        QStringLiteral("-name"),
                                        QStringLiteral("-title")};
    return options.contains(argument);
}

bool isQtFlag(const QString &argument)
{
    return argument == QLatin1StringView("-reverse") ||
           argument == QLatin1StringView("-widgetcount") || argument == QLatin1StringView("-sync");
}

Failure refuse(const QString &text)
{
    return Failure{programName + QStringLiteral(": ") + text};
}

// A command's help has no Qt options to add to it: --help-all shows the command's help.
QStringList commandOptions(QStringList options)
{
    std::replace(options.begin(), options.end(), QStringLiteral("--help-all"),
                 QStringLiteral("--help"));
    return options;
}

} // namespace

Result<ProgramArguments> readProgramArguments(const QStringList &argv)
{
    QStringList before; // the program's own options, before any command
    QStringList store;  // a --store given before the command
    bool helpOrVersion = false;
    for (qsizetype i = 1; i < argv.size(); ++i) {
        const QString &argument = argv.at(i);
        if (argument == QLatin1StringView("--store") ||
            argument.startsWith(QLatin1StringView("--store="))) {
            const bool joined = argument != QLatin1StringView("--store");
            if (!joined && i + 1 >= argv.size())
                return refuse(QStringLiteral("--store needs a path"));
            if (!store.isEmpty())
                return refuse(QStringLiteral("--store is given more than once; give it once"));
            const QString path = joined ? argument.mid(8) : argv.at(i + 1);
            // An empty value would mean the default store: a script's empty variable must not
            // refill or read the operator's own store.
            if (path.isEmpty())
                return refuse(QStringLiteral("--store needs a path, not an empty value"));
            store << QStringLiteral("--store") << path;
            if (!joined)
                ++i;
        } else if (isHelpOrVersion(argument)) {
            helpOrVersion = true;
            before << argument;
        } else if (isQtOptionWithValue(argument) && i + 1 < argv.size()) {
            before << argument << argv.at(i + 1);
            ++i;
        } else if (isQtFlag(argument)) {
            before << argument;
        } else if (argument.startsWith(u'-')) {
            return refuse(QStringLiteral("unknown option %1 (see: tavovl --help)").arg(argument));
        } else {
            const Command *command = findCommand(argument);
            if (!command)
                return refuse(
                    QStringLiteral("unknown command %1 (see: tavovl --help)").arg(argument));
            ProgramArguments run;
            run.action = ProgramArguments::Action::RunCommand;
            run.command = command;
            run.arguments = QStringList{programName, argument};
            // "tavovl --help export" asks for the command's help.
            if (helpOrVersion)
                run.arguments << QStringLiteral("--help");
            else
                run.arguments << before << store << commandOptions(argv.mid(i + 1));
            return run;
        }
    }
    ProgramArguments program;
    program.action = helpOrVersion ? ProgramArguments::Action::HelpOrVersion
                                   : ProgramArguments::Action::Launcher;
    program.arguments = QStringList{programName} + before + store;
    return program;
}
