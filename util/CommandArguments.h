#pragma once

#include <QStringList>

#include <optional>

class QCommandLineParser;

// Reads a command's own arguments into parser. arguments are the program, the command's name,
// then the command's options. Gives the command's exit status when it ends here: 2 after saying
// why the arguments were refused (an unknown option, an option given twice, an empty --store),
// 0 after printing the help, whose usage line reads "Usage: tavovl <usage>". Gives nothing when
// the command goes on. A command adds its options to parser before; every option it adds is
// refused when given twice. Main thread.
std::optional<int> readCommandArguments(QCommandLineParser &parser, const QString &command,
                                        const QStringList &arguments, const QString &usage);
