#pragma once

#include "report/internal/InternalHeader.h"

#include "report/ReportFont.h"

#include <QRectF>
#include <QString>

#include <memory>

class QPaintDevice;
class QPainter;

namespace report {

struct LaidOutText;
struct PlacedControl;

// Measures, fits and draws the text of report controls with the font metrics of one paint
// device, so that growth is measured the way the device will draw. Needs a QGuiApplication;
// use from one thread at a time.
class ReportText
{
public:
    explicit ReportText(const QPaintDevice &device) : m_device(device) {}

    // The part of a control's box that holds its text (the box less a small padding), twips.
    static QRectF innerRect(const QRectF &box);

    // The height in twips of a box that holds the whole text wrapped into a box widthTwips wide.
    double grownHeight(const ReportFont &font, const QString &text, double widthTwips) const;

    // Lays out a placed control's text for its box. A growing control wraps at its size. Any
    // other shows its text on one line when it fits, else wrapped when the lines fit the box's
    // height, else on one line in a smaller size (down to seven tenths of the design's size,
    // then clipped at the box).
    void fit(PlacedControl &placed) const;

    // Draws a placed control's text, vertically centred in its box. The painter's device must
    // have the resolution the text was laid out for.
    static void draw(QPainter &painter, const PlacedControl &placed);

private:
    std::shared_ptr<const LaidOutText> layOut(const ReportFont &font, double points,
                                              const QString &text, double widthTwips, bool wrap,
                                              Qt::Alignment alignment) const;

    const QPaintDevice &m_device;
};

} // namespace report
