#pragma once

#include <QStringList>

// `tavovl transfer ...`: the transfer without a window. Returns the exit status.
int runTransferCommand(const QStringList &arguments);
