#include "reportcard/ReportCardDefinition.h"

#include "reportcard/CardControls.h"
#include "reportcard/ReportCardSchoolPage.h"

using namespace CardControls;

namespace {
constexpr int reportWidth = 11505;
constexpr int topMargin = 648;
constexpr int bottomMargin = 576;
constexpr unsigned heading825 = Size825 | Bold | NoBorder | Left;
constexpr unsigned detailText = Size825 | NoBorder | Left;
const QString teacherHeadingName = QStringLiteral("Section2");

Items teacherHeadingItems();
} // namespace

report::ReportDefinition ReportCardDefinition::definition()
{
    report::ReportDefinition card;
    card.caption = QStringLiteral("School Report Card");
    card.width = reportWidth;
    card.pageHeaderOnReportHeaderPage = false;
    card.sections = {ReportCardSchoolPage::section(), teacherHeading(), teacherBand(), pageFooter(),
                     signatures()};
    return card;
}

report::PageSetup ReportCardDefinition::pageSetup()
{
    return report::PageSetup::a4Portrait(reportWidth, topMargin, bottomMargin);
}

const QList<CardCell> &ReportCardDefinition::cells()
{
    static const QList<CardCell> cells =
        ReportCardSchoolPage::cells() + cellsOf(teacherHeadingName, teacherHeadingItems());
    return cells;
}

report::ReportSection ReportCardDefinition::teacherHeading()
{
    return section(teacherHeadingName, report::ReportSection::Kind::PageHeader, 1110,
                   teacherHeadingItems());
}

// The tables below keep the columns of the card's design: left, top, width, height.
// clang-format off
namespace {
Items teacherHeadingItems()
{
    return {
        label("Teacher's Detail",  288,   0, 4035, 360, Size12 | Bold | Underline | NoBorder | Left),
        cell("schcodetch",        6912,   0, 4035, 300, Bold, pattern("ZORUD Code : %1", {"schcode"})),
        label("S N.",              144, 576,  570,   H, Bold | NoBorder | Left),
        // Column headings, line one
        label("Teacher's Name",    576, 432, 1575, 240, heading825),
        label("Gender",           3168, 432, 1575, 240, Size825 | Bold | NoBorder),
        label("Category",         4896, 432, 2010, 240, heading825),
        label("Post Status",      7200, 432, 1440, 240, heading825),
        label("Subject",          8784, 432, 2160, 240, heading825),
        // Column headings, line two
        label("Mobile Number",     576, 720, 1875, 240, heading825),
        label("Caste",            3168, 720, 1590, 240, Size825 | Bold | NoBorder),
        label("Cadre",            4896, 720, 2010, 240, heading825),
        label("Class Taught",     8784, 720, 2160, 240, heading825),
        // Short rules over line two, a double rule across the page
        hline( 576,  720, 2160),
        hline(3168,  720, 1590),
        hline(4896,  720, 2010),
        hline(7200,  720, 1440),
        hline(8784,  720, 2160),
        hline( 144, 1008, 11085),
        hline( 144, 1048, 11085),
    };
}
} // namespace

report::ReportSection ReportCardDefinition::teacherBand()
{
    return report::ReportSection::make(QStringLiteral("Section1"), report::ReportSection::Kind::Detail, 600, {
        field("txtID",            "id",             144,   0,  380, 570, Bold),
        field("txttchname",       "tchname",        576,   0, 2580, 240, detailText | Grows),
        field("txtgender",        "gender",        3168,   0, 1581, 240, Size825 | NoBorder),
        field("txtcategory",      "category",      4896,   0, 2310, 240, detailText),
        field("txtpost_status",   "post_status",   7200,   0, 1440, 240, detailText),
        field("txtappointed4sub", "appointed4sub", 8784,   0, 2448, 240, detailText),
        field("txtmobileno",      "mobileno",       576, 288, 2160, 240, detailText),
        field("txtcaste",         "caste",         3168, 288, 1581, 240, Size825 | NoBorder),
        field("txtcadre",         "cadre",         4896, 288, 3600, 240, detailText),
        field("txtclstaught",     "clstaught",     8784, 288, 2448, 240, detailText),
        hline(144, 576, 11088),
    });
}

report::ReportSection ReportCardDefinition::pageFooter()
{
    return report::ReportSection::make(QStringLiteral("Section3"), report::ReportSection::Kind::PageFooter, 465, {
        label("Prepared with TAVOVL for the KEP Authority, Veldra",
                        288, 0, 4605, 240, TimesNewRoman | Size825 | Italic | NoBorder | Left),
        label("%p",    9504, 0,  705, 240, Size825 | NoBorder | Right),
        label("of",   10224, 0,  285, 240, Size825 | NoBorder),
        label("%P",   10512, 0,  720, 240, Size825 | NoBorder | Left),
    });
}

report::ReportSection ReportCardDefinition::signatures()
{
    return report::ReportSection::make(QStringLiteral("Section5"), report::ReportSection::Kind::ReportFooter, 1290, {
        label("(Name & Signature of Coordinator)",  288, 864, 3600, 420, Bold | NoBorder),
        label("(Name & Signature of School Head)", 7776, 864, 3600, 420, Bold | NoBorder),
    });
}
// clang-format on
