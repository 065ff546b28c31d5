#pragma once

#include "database/ScopedConnection.h"
#include "util/Result.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

// What the commands that write report cards share: the parsing of their command line (with
// --help and --store), their error lines on standard error, and the store they read, which must
// exist already: a mistyped --store would otherwise leave an empty store behind. Main thread.
class CardCommandLine
{
public:
    CardCommandLine(const QString &command, const QString &description);
    CardCommandLine(const CardCommandLine &) = delete;
    CardCommandLine &operator=(const CardCommandLine &) = delete;

    QCommandLineParser &parser() { return m_parser; }

    // Parses the program's arguments (the command's name second). Gives the exit status when
    // the command ends here (0 after the help, 2 after a usage error, 1 for a store that cannot
    // be used), nothing when it goes on.
    std::optional<int> parse(const QStringList &arguments);

    // Opens the --store given (or the default store) on a connection that lives as long as
    // this object. Gives its name, or why the store cannot be read.
    Result<QString> openStore();

    // Writes "tavovl <command>: message" to standard error; returns status.
    int fail(const QString &message, int status = 1) const;

private:
    QString m_command;
    QCommandLineParser m_parser;
    std::optional<ScopedConnection> m_store;
};
