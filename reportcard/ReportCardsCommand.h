#pragma once

#include <QStringList>

// `tavovl report-cards ...`: the cards of every school of a block, a management or the whole
// store in one PDF, without a display. Returns the exit status.
int runReportCardsCommand(const QStringList &arguments);
