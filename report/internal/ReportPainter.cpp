#include "report/internal/ReportPainter.h"

#include "report/internal/DeviceUnits.h"
#include "report/internal/ReportPage.h"
#include "report/internal/ReportText.h"

#include <QPainter>

namespace report {

namespace {

constexpr double penTwips = 10; // half a point, for rules and borders alike

void paintLine(QPainter &painter, const DeviceUnits &units, const QRectF &rect)
{
    const QRectF r = units.rect(rect);
    if (rect.height() <= 0)
        painter.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
    else if (rect.width() <= 0)
        painter.drawLine(QPointF(r.left(), r.top()), QPointF(r.left(), r.bottom()));
    else
        painter.drawLine(r.topLeft(), r.bottomRight());
}

} // namespace

void ReportPainter::paint(const ReportPage &page, QPainter &painter)
{
    const DeviceUnits units(*painter.device());
    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(units.x(penTwips));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const PlacedBand &band : page.bands) {
        for (const PlacedControl &c : band.controls) {
            if (c.control->kind == ReportControl::Kind::Line) {
                paintLine(painter, units, c.rect);
                continue;
            }
            // Bordered boxes are opaque: where a design lets a box overlap the one before
            // it, the later box's border is the one that shows.
            if (c.control->border) {
                painter.fillRect(units.rect(c.rect), Qt::white);
                painter.drawRect(units.rect(c.rect));
            }
            ReportText::draw(painter, c);
        }
    }
    painter.restore();
}

} // namespace report
