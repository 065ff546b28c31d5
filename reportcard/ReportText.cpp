#include "ReportText.h"

#include "DeviceUnits.h"
#include "ReportPage.h"
#include "TextLayoutCache.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr double horizontalPadding = 45; // twips, three pixels of a 96 dpi screen
constexpr double verticalPadding = 15;
constexpr double smallestScale = 0.7;

// A box stretched beside a grown control keeps its text where the design put it.
QRectF textBox(const PlacedControl &placed)
{
    QRectF box = placed.rect;
    box.setHeight(std::min(box.height(), placed.textHeight));
    return box;
}

} // namespace

QRectF ReportText::innerRect(const QRectF &box)
{
    return box.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
}

std::shared_ptr<const LaidOutText> ReportText::layOut(const ReportFont &font, double points,
                                                      const QString &text, double widthTwips,
                                                      bool wrap, Qt::Alignment alignment) const
{
    return TextLayoutCache::forThisThread().layOut(
        m_device, font, points, text, DeviceUnits(m_device).x(widthTwips), wrap, alignment);
}

double ReportText::grownHeight(const ReportFont &font, const QString &text, double widthTwips) const
{
    const double inner = widthTwips - 2 * horizontalPadding;
    const auto lines = layOut(font, font.points, text, inner, true, Qt::AlignLeft);
    return DeviceUnits(m_device).twipsFromY(lines->height) + 2 * verticalPadding;
}

void ReportText::fit(PlacedControl &placed) const
{
    if (placed.text.isEmpty())
        return;
    const ReportControl &control = *placed.control;
    const QRectF inner = innerRect(textBox(placed));
    const DeviceUnits units(m_device);
    if (control.canGrow) {
        placed.wrap = true;
        placed.laidOut = layOut(control.font, placed.points, placed.text, inner.width(), true,
                                control.alignment);
        return;
    }
    const double smallest = placed.points * smallestScale;
    for (;;) {
        auto single = layOut(control.font, placed.points, placed.text, inner.width(), false,
                             control.alignment);
        placed.wrap = false;
        placed.clip = false;
        placed.laidOut = single;
        if (single->naturalWidth <= units.x(inner.width()))
            return;
        auto wrapped = layOut(control.font, placed.points, placed.text, inner.width(), true,
                              control.alignment);
        if (wrapped->height <= units.y(inner.height())) {
            placed.wrap = true;
            placed.laidOut = wrapped;
            return;
        }
        if (placed.points <= smallest) {
            placed.clip = true; // the last resort: one line, clipped at the box
            return;
        }
        placed.points = std::max(smallest, placed.points * 0.95);
    }
}

void ReportText::draw(QPainter &painter, const PlacedControl &placed)
{
    if (!placed.laidOut)
        return;
    const DeviceUnits units(*painter.device());
    const QRectF inner = units.rect(innerRect(textBox(placed)));
    const LaidOutText &text = *placed.laidOut;
    const QPointF origin(inner.left(),
                         inner.top() + std::max(0.0, (inner.height() - text.height) / 2));
    if (!placed.clip) {
        text.layout.draw(&painter, origin);
        return;
    }
    painter.save();
    painter.setClipRect(units.rect(placed.rect), Qt::IntersectClip);
    text.layout.draw(&painter, origin);
    painter.restore();
}
