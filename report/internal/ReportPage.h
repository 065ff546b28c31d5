#pragma once

#include "report/internal/InternalHeader.h"

#include "report/internal/PlacedBand.h"

#include <QList>

namespace report {

// One laid-out page: its bands in print order. Value type; its texts are laid out by, and are
// painted on, one thread.
struct ReportPage
{
    QList<PlacedBand> bands;
};

} // namespace report
