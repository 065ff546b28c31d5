#pragma once

#include "report/ReportControl.h"
#include "report/ReportSection.h"
#include "reportcard/CardCell.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Building blocks of the report card's definition tables: one call per control, positions and
// sizes in twips as the card's design gives them. Any thread.
namespace CardControls {

// The card's default cell is bordered, centred, Arial 9.75 pt regular; flags change that.
enum Style : unsigned {
    Cell = 0,
    NoBorder = 1u << 0,
    Left = 1u << 1,
    Right = 1u << 2,
    Bold = 1u << 3,
    Underline = 1u << 4,
    Italic = 1u << 5,
    Grows = 1u << 6,
    Size825 = 1u << 7,
    Size1125 = 1u << 8,
    Size12 = 1u << 9,
    Size1575 = 1u << 10,
    TimesNewRoman = 1u << 11,
};
// The design's "11.25 bold".
constexpr unsigned Heading = Size1125 | Bold;
// The height of most of the card's cells.
constexpr int H = 285;

// One row of a definition table: a control and, for a value cell, how its text is made.
struct Item
{
    Item(report::ReportControl c) : control(std::move(c)) {} // a caption, a field or a line
    Item(report::ReportControl c, CardCell text) : control(std::move(c)), cell(std::move(text)) {}

    report::ReportControl control;
    std::optional<CardCell> cell;
};
using Items = QList<Item>;

// How a value cell's text is made from the school's master row (fromEnrolment: its enrolment
// row): CardCell's rules.
CardCell plain(const QString &column);
CardCell zeroForNull(const QString &column);
CardCell sumOf(const QStringList &columns);
CardCell pattern(const QString &pattern, const QStringList &columns);
CardCell fromEnrolment(CardCell text);

// A caption: a label with fixed text.
report::ReportControl label(const QString &caption, int left, int top, int width, int height,
                            unsigned style = Cell);
// A value cell: a label whose text the card's filling makes from a store row; empty until then.
Item cell(const QString &name, int left, int top, int width, int height, unsigned style,
          CardCell text);
Item cell(const QString &name, int left, int top, int width, int height, CardCell text);
// A value cell named for the master column whose value it shows as it is.
Item column(const QString &column, int left, int top, int width, int height, unsigned style = Cell);
// A text box bound to a field of the detail rows.
report::ReportControl field(const QString &name, const QString &dataField, int left, int top,
                            int width, int height, unsigned style = Cell);
report::ReportControl hline(int left, int top, int width);
report::ReportControl vline(int left, int top, int height);

// The section of a table's controls.
report::ReportSection section(const QString &name, report::ReportSection::Kind kind, int height,
                              const Items &items);
// The value cells of a table, for the section of that name.
QList<CardCell> cellsOf(const QString &sectionName, const Items &items);

} // namespace CardControls
