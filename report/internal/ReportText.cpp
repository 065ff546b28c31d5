#include "report/internal/ReportText.h"

#include "report/internal/DeviceUnits.h"
#include "report/internal/PlacedControl.h"
#include "report/internal/TextLayoutCache.h"

#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>

namespace report {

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

int graphemeCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

// What a text's layout at one size tells of its layouts at smaller sizes, to spare shaping it at
// sizes where it cannot fit its box. Unhinted outlines with design metrics make widths and
// heights proportional to the font's pixel size, up to a rounding per glyph (a sixty-fourth of a
// pixel) and to whole pixels in line heights; the font's pixel size itself is rounded to a whole
// pixel. The bounds below allow for more than all of these, so a size is only passed over when
// measuring it could not have made the text fit.
class SmallerSizes
{
public:
    SmallerSizes(std::shared_ptr<const LaidOutText> measured, double points, const QString &text,
                 int dpi)
        : m_measured(std::move(measured)), m_pixels(pixels(points, dpi)), m_text(text), m_dpi(dpi)
    {
    }

    // Whether the text is certainly wider than widthPixels on one line, and certainly taller
    // than heightPixels wrapped at that width, at the size points.
    bool cannotFit(double points, double widthPixels, double heightPixels)
    {
        const double scale = (pixels(points, m_dpi) - 0.6) / (m_pixels + 0.6);
        const double widthMargin = m_text.size() / 8.0;
        if (m_measured->naturalWidth * scale - widthMargin <= widthPixels)
            return false;
        // Too wide for one line, a text of two graphemes or more wraps into two lines or more;
        // a text with line breaks of its own is left to measure.
        if (m_measured->layout.lineCount() != 1 || graphemes() < 2)
            return false;
        const double lineHeight = (m_measured->height - 3) * scale - 2;
        return 2 * lineHeight > heightPixels;
    }

private:
    static double pixels(double points, int dpi) { return points * dpi / 72.0; }

    int graphemes()
    {
        if (m_graphemes < 0)
            m_graphemes = graphemeCount(m_text);
        return m_graphemes;
    }

    std::shared_ptr<const LaidOutText> m_measured;
    double m_pixels; // the size the text was measured at
    const QString &m_text;
    int m_dpi;
    int m_graphemes = -1;
};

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
    const double width = units.x(inner.width());
    const double height = units.y(inner.height());
    std::optional<SmallerSizes> smaller;
    placed.wrap = false;
    placed.clip = false;
    for (;;) {
        if (!smaller || !smaller->cannotFit(placed.points, width, height)) {
            auto single = layOut(control.font, placed.points, placed.text, inner.width(), false,
                                 control.alignment);
            placed.laidOut = single;
            if (single->naturalWidth <= width)
                return;
            if (!smaller)
                smaller.emplace(single, placed.points, placed.text, m_device.logicalDpiY());
            auto wrapped = layOut(control.font, placed.points, placed.text, inner.width(), true,
                                  control.alignment);
            if (wrapped->height <= height) {
                placed.wrap = true;
                placed.laidOut = wrapped;
                return;
            }
        }
        if (placed.points <= smallest) {
            // The last resort: one line, clipped at the box.
            placed.clip = true;
            placed.laidOut = layOut(control.font, placed.points, placed.text, inner.width(), false,
                                    control.alignment);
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

} // namespace report
