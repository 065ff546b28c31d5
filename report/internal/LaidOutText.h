#pragma once

#include "report/internal/InternalHeader.h"

#include <QTextLayout>

namespace report {

// A text broken into lines for a box, shared by every placed control that shows the same text
// in the same box, so that each text is shaped once. Pixels of the device it was laid out for.
// Shared by those controls and the TextLayoutCache of the thread that laid it out, and painted on
// that thread only.
struct LaidOutText
{
    QTextLayout layout;
    double height = 0;       // of its lines
    double naturalWidth = 0; // of its widest line
};

} // namespace report
