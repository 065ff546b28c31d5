#include "reportcard/CardControls.h"

namespace CardControls {

namespace {

report::ReportFont fontFor(unsigned style)
{
    report::ReportFont font;
    font.face =
        (style & TimesNewRoman) ? QStringLiteral("Times New Roman") : QStringLiteral("Arial");
    font.points = (style & Size825)    ? 8.25
                  : (style & Size1125) ? 11.25
                  : (style & Size12)   ? 12
                  : (style & Size1575) ? 15.75
                                       : 9.75;
    font.bold = style & Bold;
    font.italic = style & Italic;
    font.underline = style & Underline;
    return font;
}

report::ReportControl control(report::ReportControl::Kind kind, const QString &name, int left,
                              int top, int width, int height, unsigned style)
{
    report::ReportControl c;
    c.kind = kind;
    c.name = name;
    c.geometry = QRect(left, top, width, height);
    c.font = fontFor(style);
    c.border = !(style & NoBorder);
    c.alignment = (style & Left)    ? Qt::AlignLeft
                  : (style & Right) ? Qt::AlignRight
                                    : Qt::AlignHCenter;
    c.canGrow = style & Grows;
    return c;
}

} // namespace

report::ReportControl label(const QString &caption, int left, int top, int width, int height,
                            unsigned style)
{
    report::ReportControl c =
        control(report::ReportControl::Kind::Label, QString(), left, top, width, height, style);
    c.caption = caption;
    return c;
}

CardCell plain(const QString &column)
{
    return CardCell{{}, {}, CardCell::Row::Master, CardCell::Rule::Plain, {column}, {}};
}

CardCell zeroForNull(const QString &column)
{
    return CardCell{{}, {}, CardCell::Row::Master, CardCell::Rule::ZeroForNull, {column}, {}};
}

CardCell sumOf(const QStringList &columns)
{
    return CardCell{{}, {}, CardCell::Row::Master, CardCell::Rule::Sum, columns, {}};
}

CardCell pattern(const QString &pattern, const QStringList &columns)
{
    return CardCell{{}, {}, CardCell::Row::Master, CardCell::Rule::Pattern, columns, pattern};
}

CardCell fromEnrolment(CardCell text)
{
    text.row = CardCell::Row::Enrolment;
    return text;
}

Item cell(const QString &name, int left, int top, int width, int height, unsigned style,
          CardCell text)
{
    text.name = name;
    return Item(control(report::ReportControl::Kind::Label, name, left, top, width, height, style),
                std::move(text));
}

Item cell(const QString &name, int left, int top, int width, int height, CardCell text)
{
    return cell(name, left, top, width, height, Cell, std::move(text));
}

Item column(const QString &column, int left, int top, int width, int height, unsigned style)
{
    return cell(column, left, top, width, height, style, plain(column));
}

report::ReportControl field(const QString &name, const QString &dataField, int left, int top,
                            int width, int height, unsigned style)
{
    report::ReportControl c =
        control(report::ReportControl::Kind::TextBox, name, left, top, width, height, style);
    c.dataField = dataField;
    return c;
}

report::ReportControl hline(int left, int top, int width)
{
    return control(report::ReportControl::Kind::Line, QString(), left, top, width, 0, NoBorder);
}

report::ReportControl vline(int left, int top, int height)
{
    return control(report::ReportControl::Kind::Line, QString(), left, top, 0, height, NoBorder);
}

report::ReportSection section(const QString &name, report::ReportSection::Kind kind, int height,
                              const Items &items)
{
    QList<report::ReportControl> controls;
    controls.reserve(items.size());
    for (const Item &item : items)
        controls << item.control;
    return report::ReportSection::make(name, kind, height, std::move(controls));
}

QList<CardCell> cellsOf(const QString &sectionName, const Items &items)
{
    QList<CardCell> cells;
    for (const Item &item : items) {
        if (item.cell) {
            cells << *item.cell;
            cells.last().section = sectionName;
        }
    }
    return cells;
}

} // namespace CardControls
