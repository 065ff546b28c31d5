#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// What the commands that write report cards share: the parsing of their command line (with
// --help and --store), their error lines on standard error, and the store they read, which must
// exist already: a mistyped --store would otherwise leave an empty store behind. Main thread.
class CardCommandLine
{
public:
    CardCommandLine(const QString &command, const QString &description);
    // Closes the store connection if openStore() opened it.
    ~CardCommandLine();
    CardCommandLine(const CardCommandLine &) = delete;
    CardCommandLine &operator=(const CardCommandLine &) = delete;

    QCommandLineParser &parser() { return m_parser; }

    // Parses the program's arguments (the command's name second). Returns -1 to go on, or the
    // exit status: 0 after the help, 2 after a usage error.
    int parse(const QStringList &arguments);

    // Opens the --store given (or the default store) under connectionName. Returns an empty
    // string, or why it cannot be read.
    QString openStore(const QString &connectionName);

    // Writes "tavovl <command>: message" to standard error; returns status.
    int fail(const QString &message, int status = 1) const;

private:
    QString m_command;
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QString m_connection;
};
