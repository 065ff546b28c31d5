#pragma once

#include "report/internal/InternalHeader.h"

#include "report/internal/PlacedBand.h"

namespace report {

class DetailRows;
class ReportText;
struct ReportSection;

// Lays out one instance of a section: the text of each control, the growth of can-grow
// controls, the moves that growth causes below it and the band's resulting height. Positions
// are twips from the band's top-left corner. Stateless; the thread rules of ReportText apply.
class BandLayout
{
public:
    // row is the detail row a text box shows, or -1 outside the detail band.
    static PlacedBand layout(const ReportSection &section, int row, const DetailRows &rows,
                             const ReportText &text);
};

} // namespace report
