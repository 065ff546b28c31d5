#pragma once

#include "report/internal/InternalHeader.h"

#include "report/ReportControl.h"

#include <QRectF>
#include <QString>

#include <memory>

namespace report {

struct LaidOutText;

// A control placed on a page: its box after growing and moving, in twips from the paper's
// top-left corner, the text it shows and how that text is fitted into the box. Value type; its
// text is laid out by, and is painted on, one thread.
struct PlacedControl
{
    const ReportControl *control = nullptr; // in the definition, which outlives the layout
    QRectF rect;
    double textHeight = 0; // the height of the top part of the box that the text is centred in
    QString text;
    double points = 0; // the size the text is drawn at (a band scaled to fit shrinks it)
    bool wrap = false; // drawn over several lines
    bool clip = false; // too wide for its box even at the smallest size
    std::shared_ptr<const LaidOutText> laidOut; // the text broken into lines, once fitted
};

} // namespace report
