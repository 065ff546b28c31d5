#pragma once

#include <QStringList>

// The program's headless commands (`tavovl transfer`, `tavovl export`, `tavovl report-card`,
// `tavovl report-cards`, `tavovl store init`): a fixed table, written once beside findCommand()
// and read by main() on the main thread.
struct Command
{
    const char *name;
    const char *summary;
    bool needsGui; // painting needs a GUI application, on the offscreen platform
    int (*run)(const QStringList &arguments);
};

// The command named by name, or nullptr.
const Command *findCommand(const QString &name);
// One line per command, for --help.
QString commandSummaries();
