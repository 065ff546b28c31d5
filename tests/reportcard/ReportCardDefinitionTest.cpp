#include "reportcard/ReportCardDefinition.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ResultAssertions.h"

#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

const report::ReportControl *find(const report::ReportDefinition &card, const QString &section,
                                  const QString &key)
{
    const report::ReportSection *s = card.section(section);
    if (!s)
        return nullptr;
    for (const report::ReportControl &c : s->controls) {
        if (c.name == key || (c.name.isEmpty() && c.caption == key))
            return &c;
    }
    return nullptr;
}

struct Expected
{
    const char *section;
    const char *control; // name, or the caption of a fixed label
    QRect geometry;
    double points;
    bool bold;
    bool border;
    Qt::Alignment alignment;
    bool grows = false;
};

} // namespace

TEST(ReportCardDefinition, SectionsInPrintOrder)
{
    const report::ReportDefinition card = ReportCardDefinition::definition();
    EXPECT_EQ(card.caption, "School Report Card");
    EXPECT_EQ(card.width, 11505);
    ASSERT_EQ(card.sections.size(), 5);
    const struct
    {
        const char *name;
        report::ReportSection::Kind kind;
        int height;
    } expected[] = {
        {"Section4", report::ReportSection::Kind::ReportHeader, 14895},
        {"Section2", report::ReportSection::Kind::PageHeader, 1110},
        {"Section1", report::ReportSection::Kind::Detail, 600},
        {"Section3", report::ReportSection::Kind::PageFooter, 465},
        {"Section5", report::ReportSection::Kind::ReportFooter, 1290},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(card.sections[i].name, expected[i].name);
        EXPECT_EQ(card.sections[i].kind, expected[i].kind) << expected[i].name;
        EXPECT_EQ(card.sections[i].height, expected[i].height) << expected[i].name;
        EXPECT_EQ(card.sections[i].forcePageBreakAfter, i == 0) << expected[i].name;
    }
}

TEST(ReportCardDefinition, ControlsWhereTheDesignPutsThem)
{
    const Expected table[] = {
        {"Section4",
         "School Report Card (based on ZORUD Data 2012-13)",
         {288, 0, 8355, 570},
         15.75,
         true,
         false,
         Qt::AlignLeft},
        {"Section4",
         "Contact Detaill :",
         {4464, 576, 1440, 285},
         9.75,
         false,
         false,
         Qt::AlignRight},
        {"Section4",
         "txt_village",
         {1584, 1152, 2730, 285},
         9.75,
         true,
         false,
         Qt::AlignLeft,
         true},
        {"Section4", "txt_cat", {6048, 1728, 4320, 285}, 9.75, true, false, Qt::AlignLeft},
        {"Section4", "txt_sanct_hs", {6624, 2448, 1140, 285}, 9.75, false, true, Qt::AlignHCenter},
        {"Section4",
         "Detail of Grants (Last Financial Year)",
         {288, 3456, 6045, 285},
         9.75,
         true,
         true,
         Qt::AlignLeft},
        {"Section4", "RMSA", {288, 4896, 3315, 285}, 11.25, true, true, Qt::AlignHCenter},
        {"Section4", "water", {8784, 5616, 2010, 285}, 9.75, false, true, Qt::AlignHCenter},
        {"Section4", "othrooms", {9792, 9360, 990, 585}, 9.75, false, true, Qt::AlignHCenter},
        {"Section4", "tot12b", {9504, 11376, 720, 285}, 9.75, false, true, Qt::AlignHCenter},
        {"Section4", "sc", {10224, 13536, 720, 285}, 9.75, false, true, Qt::AlignHCenter},
        {"Section4",
         "bankname",
         {2304, 14544, 3015, 285},
         9.75,
         false,
         false,
         Qt::AlignHCenter,
         true},
        {"Section2", "schcodetch", {6912, 0, 4035, 300}, 9.75, true, true, Qt::AlignHCenter},
        {"Section2", "Gender", {3168, 432, 1575, 240}, 8.25, true, false, Qt::AlignHCenter},
        {"Section1", "txtID", {144, 0, 380, 570}, 9.75, true, true, Qt::AlignHCenter},
        {"Section1", "txttchname", {576, 0, 2580, 240}, 8.25, false, false, Qt::AlignLeft, true},
        {"Section3", "%p", {9504, 0, 705, 240}, 8.25, false, false, Qt::AlignRight},
        {"Section3", "%P", {10512, 0, 720, 240}, 8.25, false, false, Qt::AlignLeft},
        {"Section5",
         "(Name & Signature of School Head)",
         {7776, 864, 3600, 420},
         9.75,
         true,
         false,
         Qt::AlignHCenter},
    };
    const report::ReportDefinition card = ReportCardDefinition::definition();
    for (const Expected &e : table) {
        const report::ReportControl *c = find(card, e.section, e.control);
        ASSERT_NE(c, nullptr) << e.control;
        EXPECT_EQ(c->geometry, e.geometry) << e.control;
        EXPECT_EQ(c->font.points, e.points) << e.control;
        EXPECT_EQ(c->font.bold, e.bold) << e.control;
        EXPECT_EQ(c->border, e.border) << e.control;
        EXPECT_EQ(c->alignment, e.alignment) << e.control;
        EXPECT_EQ(c->canGrow, e.grows) << e.control;
    }
    EXPECT_EQ(find(card, "Section1", "txtappointed4sub")->dataField, "appointed4sub");
    EXPECT_EQ(find(card, "Section1", "txtID")->kind, report::ReportControl::Kind::TextBox);
    EXPECT_EQ(find(card, "Section3", "of")->alignment, Qt::AlignHCenter);
}

// A value cell that names no control of the card would leave its text off the card unseen.
TEST(ReportCardDefinition, EveryValueCellNamesAControlOfTheCard)
{
    report::ReportDefinition card = ReportCardDefinition::definition();
    for (const CardCell &cell : ReportCardDefinition::cells())
        EXPECT_OK(card.setCaption(cell.section, cell.name, QStringLiteral("x")))
            << cell.section.toStdString() << "/" << cell.name.toStdString();
    const Result<> unknown =
        card.setCaption(QStringLiteral("Section4"), QStringLiteral("noSuchCell"), QString());
    ASSERT_FALSE(unknown);
    EXPECT_TRUE(unknown.error().contains(QStringLiteral("noSuchCell")));
}

TEST(ReportCardDefinition, DesignFacesMapToTheInstalledMetricCompatibleFonts)
{
    const report::ReportDefinition card = ReportCardDefinition::definition();
    const report::ReportSection *footer = card.section("Section3");
    const report::ReportControl &credit = footer->controls.first();
    EXPECT_EQ(credit.font.face, "Times New Roman");
    EXPECT_TRUE(credit.font.italic);
    EXPECT_EQ(QFontInfo(credit.font.toQFont()).family(), "Liberation Serif");
    EXPECT_EQ(QFontInfo(find(card, "Section4", "txt_schcode")->font.toQFont()).family(),
              "Liberation Sans");
}

TEST(ReportCardDefinition, SchoolPageAndPageFooterFitOneSheet)
{
    const report::ReportDefinition card = ReportCardDefinition::definition();
    const report::PageSetup setup = ReportCardDefinition::pageSetup();
    EXPECT_EQ(setup.pageSize.id(), QPageSize::A4);
    EXPECT_LE(setup.margins.top() + card.section("Section4")->height +
                  card.section("Section3")->height + setup.margins.bottom(),
              setup.sizeTwips().height());
    EXPECT_LE(setup.margins.left() + card.width + setup.margins.right(), setup.sizeTwips().width());
    EXPECT_FALSE(card.pageHeaderOnReportHeaderPage);
}
