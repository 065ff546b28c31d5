#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

// A command's command line and its messages: the command describes its options on parser(),
// read() reads them as readCommandArguments() does and refuses any other argument unless told,
// and the command's messages go to standard error through fail() and refuse(), which give the
// exit status to return. The command owns it for as long as it runs. Main thread.
//
//     CommandConsole command(QStringLiteral("export"), QStringLiteral("export [options]"));
//     describe(command.parser());
//     if (const std::optional<int> ended = command.read(arguments))
//         return *ended;
class CommandConsole
{
public:
    // Exit statuses of a command.
    static constexpr int failed = 1;     // the command could not do its job
    static constexpr int usageError = 2; // the command line was refused

    enum class Arguments { Refused, Accepted };

    // usage is the usage line without "tavovl ".
    CommandConsole(const QString &command, const QString &usage);
    CommandConsole(const CommandConsole &) = delete;
    CommandConsole &operator=(const CommandConsole &) = delete;

    QCommandLineParser &parser() { return m_parser; }
    const QCommandLineParser &parser() const { return m_parser; }

    // Reads the program's arguments (the command's name second). Gives the exit status when
    // the command ends here (the help, a refused option, or, unless arguments are Accepted, an
    // argument besides the options); nothing when it goes on.
    std::optional<int> read(const QStringList &arguments,
                            Arguments positional = Arguments::Refused);

    // Writes text as the command's message on standard error; gives status.
    int fail(const QString &text, int status = failed) const;
    // The same for a command line that is refused.
    int refuse(const QString &text) const { return fail(text, usageError); }

private:
    QString m_command;
    QString m_usage;
    QCommandLineParser m_parser;
};
