#include "ReportText.h"

#include "DeviceUnits.h"
#include "ReportPage.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

constexpr double horizontalPadding = 45; // twips, three pixels of a 96 dpi screen
constexpr double verticalPadding = 15;
constexpr double smallestScale = 0.7;

QString layoutText(const QString &text)
{
    QString result = text;
    result.replace(u'\n', QChar::LineSeparator);
    return result;
}

// Breaks the layout into lines widthPixels wide; returns the height of the lines in pixels.
double breakLines(QTextLayout &layout, double widthPixels, bool wrap, Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(widthPixels);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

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

double ReportText::lineWidth(const ReportFont &font, double points, const QString &text) const
{
    QTextLayout layout(layoutText(text), font.toQFont(points), &m_device);
    breakLines(layout, 1e9, false, Qt::AlignLeft);
    double width = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        width = std::max(width, layout.lineAt(i).naturalTextWidth());
    return DeviceUnits(m_device).twipsFromX(width);
}

double ReportText::wrappedHeight(const ReportFont &font, double points, const QString &text,
                                 double widthTwips) const
{
    const DeviceUnits units(m_device);
    QTextLayout layout(layoutText(text), font.toQFont(points), &m_device);
    return units.twipsFromY(breakLines(layout, units.x(widthTwips), true, Qt::AlignLeft));
}

double ReportText::grownHeight(const ReportFont &font, const QString &text, double widthTwips) const
{
    const double inner = widthTwips - 2 * horizontalPadding;
    return wrappedHeight(font, font.points, text, inner) + 2 * verticalPadding;
}

void ReportText::fit(PlacedControl &placed) const
{
    const ReportControl &control = *placed.control;
    if (control.canGrow) {
        placed.wrap = true;
        return;
    }
    const QRectF inner = innerRect(textBox(placed));
    const double smallest = placed.points * smallestScale;
    for (;;) {
        placed.wrap = false;
        if (lineWidth(control.font, placed.points, placed.text) <= inner.width())
            return;
        placed.wrap = true;
        if (wrappedHeight(control.font, placed.points, placed.text, inner.width()) <=
            inner.height())
            return;
        if (placed.points <= smallest) {
            placed.wrap = false; // the last resort: one line, clipped at the box
            return;
        }
        placed.points = std::max(smallest, placed.points * 0.95);
    }
}

void ReportText::draw(QPainter &painter, const PlacedControl &placed)
{
    if (placed.text.isEmpty())
        return;
    const DeviceUnits units(*painter.device());
    const QRectF box = units.rect(placed.rect);
    const QRectF inner = units.rect(innerRect(textBox(placed)));
    QTextLayout layout(layoutText(placed.text), placed.control->font.toQFont(placed.points),
                       painter.device());
    const double height = breakLines(layout, inner.width(), placed.wrap, placed.control->alignment);
    const double top = inner.top() + std::max(0.0, (inner.height() - height) / 2);
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    layout.draw(&painter, QPointF(inner.left(), top));
    painter.restore();
}
