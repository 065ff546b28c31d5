#pragma once

#include "ReportFont.h"

#include <QRectF>
#include <QString>

class QPaintDevice;
class QPainter;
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

    // Chooses how a control whose box does not grow shows its text: on one line when it fits,
    // else wrapped when the lines fit the box's height, else on one line in a smaller size (down
    // to seven tenths of the design's size, then clipped). A growing control keeps its size and
    // wraps.
    void fit(PlacedControl &placed) const;

    // Draws a placed control's text, vertically centred in its box and clipped to it.
    static void draw(QPainter &painter, const PlacedControl &placed);

private:
    double lineWidth(const ReportFont &font, double points, const QString &text) const;
    double wrappedHeight(const ReportFont &font, double points, const QString &text,
                         double widthTwips) const;

    const QPaintDevice &m_device;
};
