#include "util/CommandArguments.h"

#include "util/CommandMessage.h"
#include "util/Result.h"
#include "util/TerminalText.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace {

QString dashed(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// Whether the options as given can be taken. An option given twice is refused rather than
// letting the last one win: "--output a.pdf --output b.pdf" is a mistake in a script, and either
// file may be the one its author meant.
Result<> checkOptions(const QCommandLineParser &parser)
{
    QStringList seen;
    for (const QString &name : parser.optionNames()) {
        if (seen.contains(name))
            return Failure{
                QStringLiteral("%1 is given more than once; give it once").arg(dashed(name))};
        seen << name;
    }
    // An empty --store would mean the default store: a script's empty variable must not refill
    // or read the operator's own store.
    if (seen.contains(QStringLiteral("store")) && parser.value(QStringLiteral("store")).isEmpty())
        return Failure{QStringLiteral("--store needs a path, not an empty value")};
    return success();
}

} // namespace

std::optional<int> readCommandArguments(QCommandLineParser &parser, const QString &command,
                                        const QStringList &arguments, const QString &usage)
{
    QStringList commandLine = arguments;
    if (commandLine.size() > 1)
        commandLine.removeAt(1); // the command's own name
    if (!parser.parse(commandLine)) {
        printCommandMessage(command, parser.errorText());
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        // The usage line names the command, not the program file.
        QString help = parser.helpText();
        help.replace(0, help.indexOf(u'\n'), QStringLiteral("Usage: tavovl ") + usage);
        QTextStream(stdout) << TerminalText::wrapped(help);
        return 0;
    }
    if (const Result<> checked = checkOptions(parser); !checked) {
        printCommandMessage(command, checked.error());
        return 2;
    }
    return std::nullopt;
}
