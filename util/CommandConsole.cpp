#include "util/CommandConsole.h"

#include "util/CommandArguments.h"
#include "util/CommandMessage.h"

CommandConsole::CommandConsole(const QString &command, const QString &usage)
    : m_command(command), m_usage(usage)
{
}

std::optional<int> CommandConsole::read(const QStringList &arguments, Arguments positional)
{
    if (const std::optional<int> ended =
            readCommandArguments(m_parser, m_command, arguments, m_usage))
        return ended;
    if (positional == Arguments::Refused && !m_parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("unexpected argument %1")
                          .arg(m_parser.positionalArguments().constFirst()));
    return std::nullopt;
}

int CommandConsole::fail(const QString &text, int status) const
{
    printCommandMessage(m_command, text);
    return status;
}
