#pragma once

#include "app/Command.h"
#include "util/Result.h"

#include <QString>
#include <QStringList>

// What the program's command line asks for, read before any Qt application exists, so that a
// mistyped command or option is answered without a display. Value type; main thread.
struct ProgramArguments
{
    enum class Action {
        Launcher,      // open the launcher (arguments: the program's, for its parser)
        HelpOrVersion, // answer --help, --help-all or --version without a display
        RunCommand,    // run command with arguments
    };

    Action action = Action::Launcher;
    const Command *command = nullptr;
    // The program's name ("tavovl") first. For a command, its name second and then its own
    // options, a --store given before the command among them.
    QStringList arguments;
};

// Reads the program's argv (its first element the program's path). A refusal is one line,
// "tavovl: ...", for standard error and exit status 2.
Result<ProgramArguments> readProgramArguments(const QStringList &argv);
