#include "report/internal/BandLayout.h"

#include "report/DetailRows.h"
#include "report/ReportSection.h"
#include "report/internal/ReportText.h"

#include <algorithm>

namespace report {

namespace {

// The growths of a band's can-grow controls and how far they push the rest of the band.
class Growths
{
public:
    void add(const QRectF &designed, double push)
    {
        m_growths.append({designed.top() + designed.height() / 2, designed.bottom(), push});
    }
    // How far a control moves that starts at y: it moves with every grown control whose middle
    // it starts below (designs let neighbouring boxes overlap by a border or two).
    double moveAt(double y) const { return largestPush(&Growth::middle, y); }
    // How far an edge at y moves: with every grown control that ends above it or with it, so a
    // box or line that spans a grown control stretches with it and a row keeps one height.
    double endAt(double y) const { return largestPush(&Growth::bottom, y); }

private:
    struct Growth
    {
        double middle;
        double bottom;
        double push; // the grown control's own move plus its growth
    };
    // The largest push of the grown controls whose edge lies at or above y.
    double largestPush(double Growth::*edge, double y) const
    {
        double move = 0;
        for (const Growth &g : m_growths) {
            if (g.*edge <= y)
                move = std::max(move, g.push);
        }
        return move;
    }

    QList<Growth> m_growths;
};

QString textOf(const ReportControl &control, int row, const DetailRows &rows)
{
    switch (control.kind) {
    case ReportControl::Kind::Label:
        return control.caption;
    case ReportControl::Kind::TextBox:
        return row < 0 ? QString() : rows.text(row, control.dataField);
    case ReportControl::Kind::Line:
        break;
    }
    return QString();
}

// The controls' indexes from the top down, so that every growth above a control is known
// when it is moved.
QList<int> topDown(const ReportSection &section)
{
    QList<int> order;
    for (int i = 0; i < section.controls.size(); ++i)
        order << i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return section.controls.at(a).geometry.top() < section.controls.at(b).geometry.top();
    });
    return order;
}

} // namespace

PlacedBand BandLayout::layout(const ReportSection &section, int row, const DetailRows &rows,
                              const ReportText &text)
{
    QList<PlacedControl> placed(section.controls.size());
    Growths growths;
    // First the moves and the growths, from the top down...
    for (int i : topDown(section)) {
        const ReportControl &c = section.controls.at(i);
        const QRectF designed(c.geometry);
        PlacedControl &p = placed[i];
        p.control = &c;
        p.text = textOf(c, row, rows);
        p.points = c.font.points;
        double height = designed.height();
        if (c.canGrow && !p.text.isEmpty())
            height = std::max(height, text.grownHeight(c.font, p.text, designed.width()));
        const double move = growths.moveAt(designed.top());
        if (height > designed.height())
            growths.add(designed, move + height - designed.height());
        p.rect = QRectF(designed.left(), designed.top() + move, designed.width(), height);
        p.textHeight = height;
    }
    // ...then the stretches, once every growth is known.
    double bottom = section.height + growths.endAt(section.height);
    for (PlacedControl &p : placed) {
        const QRectF designed(p.control->geometry);
        const double end = designed.bottom() + growths.endAt(designed.bottom());
        p.rect.setBottom(std::max(p.rect.bottom(), end));
        bottom = std::max(bottom, p.rect.bottom());
    }

    PlacedBand band;
    band.section = &section;
    band.row = row;
    band.rect = QRectF(0, 0, 0, bottom);
    band.controls = std::move(placed);
    return band;
}

} // namespace report
