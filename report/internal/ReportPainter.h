#pragma once

#include "report/internal/InternalHeader.h"

class QPainter;

namespace report {

struct ReportPage;

// Paints one laid-out page: borders, lines and texts. The painter's origin is the paper's
// top-left corner; its device's resolution converts the page's twips. Stateless; the painter's
// thread.
class ReportPainter
{
public:
    static void paint(const ReportPage &page, QPainter &painter);
};

} // namespace report
