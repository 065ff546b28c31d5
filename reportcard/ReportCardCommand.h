#pragma once

#include <QStringList>

// `tavovl report-card ...`: one school's card as PDF, without a display. Returns the exit status.
int runReportCardCommand(const QStringList &arguments);
