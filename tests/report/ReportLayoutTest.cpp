#include "report/internal/ReportLayout.h"

#include "report/DetailRows.h"
#include "report/PageSetup.h"
#include "report/ReportDefinition.h"
#include "report/internal/DeviceUnits.h"
#include "report/internal/ReportText.h"
#include "report/internal/TextLayoutCache.h"
#include "tests/support/QtPrinters.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The laid-out pages point into the definition: laying out a temporary must not compile.
template <typename Definition>
constexpr bool laysOut = requires(Definition &&definition, const report::DetailRows &rows,
                                  const report::PageSetup &setup, const QImage &device)
{
    report::ReportLayout::layout(std::forward<Definition>(definition), rows, setup, device);
};
static_assert(laysOut<const report::ReportDefinition &>);
static_assert(!laysOut<report::ReportDefinition>);

// The font metrics of a 1200 dpi device, like the PDF writer's.
QImage metricsDevice()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.setDotsPerMeterX(47244);
    image.setDotsPerMeterY(47244);
    return image;
}

report::ReportControl label(const QString &name, const QString &caption, QRect geometry)
{
    report::ReportControl c;
    c.name = name;
    c.caption = caption;
    c.geometry = geometry;
    return c;
}

report::ReportControl textBox(const QString &name, const QString &field, QRect geometry, bool grows)
{
    report::ReportControl c;
    c.kind = report::ReportControl::Kind::TextBox;
    c.name = name;
    c.dataField = field;
    c.geometry = geometry;
    c.canGrow = grows;
    c.border = true;
    return c;
}

report::ReportControl rule(const QString &name, int top)
{
    report::ReportControl c;
    c.kind = report::ReportControl::Kind::Line;
    c.name = name;
    c.geometry = QRect(0, top, 5000, 0);
    return c;
}

report::DetailRows names(const QStringList &values)
{
    report::DetailRows rows({QStringLiteral("name")});
    for (const QString &value : values)
        rows.append({value});
    return rows;
}

// A list report: page header 1000, detail 3000, page footer 500 with the page numbers, report
// footer 1000, on A4 with margins of 720.
report::ReportDefinition listReport()
{
    report::ReportDefinition report;
    report.width = 10000;
    report.sections = {
        report::ReportSection::make("header", report::ReportSection::Kind::PageHeader, 1000,
                                    {label("heading", "Heading", {0, 0, 3000, 300})}),
        report::ReportSection::make("detail", report::ReportSection::Kind::Detail, 3000,
                                    {textBox("name", "name", {0, 0, 3000, 300}, false)}),
        report::ReportSection::make("footer", report::ReportSection::Kind::PageFooter, 500,
                                    {label("pages", "%p of %P", {0, 0, 2000, 300})}),
        report::ReportSection::make("end", report::ReportSection::Kind::ReportFooter, 1000,
                                    {label("signature", "Signature", {0, 0, 3000, 300})}),
    };
    return report;
}

report::PageSetup a4()
{
    return report::PageSetup::a4Portrait(10000, 720, 720);
}

double footerTop()
{
    return a4().sizeTwips().height() - 720 - 500;
}

const report::PlacedControl &control(const report::PlacedBand &band, const QString &name)
{
    for (const report::PlacedControl &c : band.controls) {
        if (c.control->name == name)
            return c;
    }
    ADD_FAILURE() << "no control " << name.toStdString();
    static report::PlacedControl none;
    return none;
}

QStringList sectionsOf(const report::ReportPage &page)
{
    QStringList result;
    for (const report::PlacedBand &band : page.bands)
        result << band.section->name + (band.row >= 0 ? QString::number(band.row) : QString());
    return result;
}

} // namespace

TEST(ReportLayout, GrownCellPushesWhatFollowsAndIsNotCut)
{
    report::ReportDefinition report = listReport();
    report.section("detail")->controls = {
        textBox("long", "name", {0, 0, 1440, 300}, true),
        textBox("beside", "name", {2000, 0, 1440, 300}, false),
        label("below", "Below", {0, 400, 1440, 300}),
        rule("rule", 800),
    };
    const QString text = QStringLiteral("A name long enough to need several lines in one inch");
    const QImage device = metricsDevice();
    const QList<report::ReportPage> pages =
        report::ReportLayout::layout(report, names({text}), a4(), device);
    const report::PlacedBand &band = pages.at(0).bands.at(1);
    ASSERT_EQ(band.section->name, "detail");

    const report::PlacedControl &grown = control(band, "long");
    const double needed = report::ReportText(device).grownHeight(grown.control->font, text, 1440);
    EXPECT_GT(needed, 600) << "the text takes several lines";
    EXPECT_GE(grown.rect.height(), needed) << "the whole text fits the grown box";
    EXPECT_TRUE(grown.wrap);
    const double growth = grown.rect.height() - 300;
    EXPECT_DOUBLE_EQ(control(band, "below").rect.top(), band.rect.top() + 400 + growth);
    EXPECT_DOUBLE_EQ(control(band, "rule").rect.top(), band.rect.top() + 800 + growth);
    EXPECT_DOUBLE_EQ(band.rect.height(), 3000 + growth);
    // A box of the same row keeps its place and stretches to the row's height.
    EXPECT_DOUBLE_EQ(control(band, "beside").rect.top(), band.rect.top());
    EXPECT_DOUBLE_EQ(control(band, "beside").rect.height(), grown.rect.height());
    // The next band starts below the grown one.
    EXPECT_DOUBLE_EQ(pages.at(0).bands.at(2).rect.top(), band.rect.bottom());
}

TEST(ReportLayout, DetailBandThatDoesNotFitStartsTheNextPageUnderThePageHeader)
{
    const report::ReportDefinition report = listReport();
    const QImage device = metricsDevice();
    const QList<report::ReportPage> pages =
        report::ReportLayout::layout(report, names({"a", "b", "c", "d", "e", "f"}), a4(), device);
    // 720 + 1000 of header leaves room for four bands of 3000 above the footer.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(sectionsOf(pages[0]),
              QStringList({"header", "detail0", "detail1", "detail2", "detail3", "footer"}));
    EXPECT_EQ(sectionsOf(pages[1]), QStringList({"header", "detail4", "detail5", "end", "footer"}));
    EXPECT_DOUBLE_EQ(pages[1].bands[0].rect.top(), 720);
    EXPECT_DOUBLE_EQ(pages[1].bands[1].rect.top(), 1720);
    for (const report::ReportPage &page : pages) {
        EXPECT_DOUBLE_EQ(page.bands.last().rect.top(), footerTop());
        for (const report::PlacedBand &band : page.bands)
            EXPECT_LE(band.rect.bottom(), footerTop() + 500);
    }
}

// On US Letter, 15840 twips high, the page header ends at 1720 and the page footer starts at
// 14620: bands that fill the 12900 twips between them to the last twip stay on the page.
TEST(ReportLayout, BandsThatFillThePageExactlyStayOnIt)
{
    report::PageSetup letter;
    letter.pageSize = QPageSize(QPageSize::Letter);
    letter.margins = QMargins(0, 720, 0, 720);
    ASSERT_DOUBLE_EQ(letter.sizeTwips().height(), 15840);
    report::ReportDefinition report = listReport();
    const QImage device = metricsDevice();

    report.section("detail")->height = 3225;
    QList<report::ReportPage> pages =
        report::ReportLayout::layout(report, names({"a", "b", "c", "d", "e"}), letter, device);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(sectionsOf(pages[0]),
              QStringList({"header", "detail0", "detail1", "detail2", "detail3", "footer"}));
    EXPECT_DOUBLE_EQ(pages[0].bands[4].rect.bottom(), 14620);

    report.section("detail")->height = 3000;
    report.section("end")->height = 900;
    pages = report::ReportLayout::layout(report, names({"a", "b", "c", "d"}), letter, device);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(sectionsOf(pages[0]),
              QStringList({"header", "detail0", "detail1", "detail2", "detail3", "end", "footer"}));
}

TEST(ReportLayout, PageNumbersAndNumberOfPagesOnEveryPage)
{
    const report::ReportDefinition report = listReport();
    const QImage device = metricsDevice();
    const QList<report::ReportPage> pages =
        report::ReportLayout::layout(report, names(QStringList(9, "x")), a4(), device);
    ASSERT_EQ(pages.size(), 3);
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_EQ(control(pages[i].bands.last(), "pages").text,
                  QStringLiteral("%1 of 3").arg(i + 1));
}

TEST(ReportLayout, ReportFooterFollowsTheLastRowOrStartsAPageOfItsOwn)
{
    report::ReportDefinition report = listReport();
    const QImage device = metricsDevice();
    // Two rows leave room: the footer follows the last row directly.
    QList<report::ReportPage> pages =
        report::ReportLayout::layout(report, names({"a", "b"}), a4(), device);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(sectionsOf(pages[0]), QStringList({"header", "detail0", "detail1", "end", "footer"}));
    EXPECT_DOUBLE_EQ(pages[0].bands[3].rect.top(), pages[0].bands[2].rect.bottom());
    // Four rows leave 1898 twips above the page footer: a taller report footer goes on a new
    // page, under the page header.
    report.section("end")->height = 2000;
    pages = report::ReportLayout::layout(report, names({"a", "b", "c", "d"}), a4(), device);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(sectionsOf(pages[1]), QStringList({"header", "end", "footer"}));
}

TEST(ReportLayout, ReportHeaderForcingABreakAndThePageHeaderItLeavesOut)
{
    report::ReportDefinition report = listReport();
    report::ReportSection first =
        report::ReportSection::make("first", report::ReportSection::Kind::ReportHeader, 5000,
                                    {label("title", "Title", {0, 0, 3000, 300})});
    first.forcePageBreakAfter = true;
    report.sections.prepend(first);
    const QImage device = metricsDevice();

    report.pageHeaderOnReportHeaderPage = false;
    QList<report::ReportPage> pages =
        report::ReportLayout::layout(report, names({"a"}), a4(), device);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(sectionsOf(pages[0]), QStringList({"first", "footer"}));
    EXPECT_EQ(sectionsOf(pages[1]), QStringList({"header", "detail0", "end", "footer"}));

    report.pageHeaderOnReportHeaderPage = true;
    report.sections.first().forcePageBreakAfter = false;
    pages = report::ReportLayout::layout(report, names({"a"}), a4(), device);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(sectionsOf(pages[0]), QStringList({"first", "header", "detail0", "end", "footer"}));
}

TEST(ReportLayout, BandTallerThanAPageIsShrunkToFitIt)
{
    report::ReportDefinition report = listReport();
    report.section("detail")->height = 20000;
    const QImage device = metricsDevice();
    const QList<report::ReportPage> pages =
        report::ReportLayout::layout(report, names({"a"}), a4(), device);
    const report::PlacedBand &band = pages.at(0).bands.at(1);
    EXPECT_LT(band.scale, 1);
    EXPECT_DOUBLE_EQ(band.rect.bottom(), footerTop());
    EXPECT_LT(control(band, "name").points, 8.25);
}

TEST(ReportLayout, TextTooWideForABoxThatDoesNotGrowIsSetSmallerOnOneLine)
{
    report::ReportDefinition report = listReport();
    report.section("header")->controls = {
        label("short", "Short", {0, 0, 3000, 300}),
        label("long", "A caption a little too long for its box", {0, 0, 2000, 300}),
    };
    const QImage device = metricsDevice();
    const QList<report::ReportPage> pages =
        report::ReportLayout::layout(report, names({}), a4(), device);
    const report::PlacedBand &header = pages.at(0).bands.at(0);
    EXPECT_DOUBLE_EQ(control(header, "short").points, 8.25);
    const report::PlacedControl &fitted = control(header, "long");
    EXPECT_LT(fitted.points, 8.25);
    EXPECT_GE(fitted.points, 8.25 * 0.7);
    EXPECT_FALSE(fitted.wrap);
    EXPECT_DOUBLE_EQ(fitted.rect.height(), 300) << "a box that does not grow keeps its size";
}

namespace {

// The size and wrapping that fitting finds when it measures the text at every step it takes.
std::pair<double, bool> fitByMeasuringEveryStep(const QImage &device,
                                                const report::ReportControl &label)
{
    const report::DeviceUnits units(device);
    const QRectF inner = report::ReportText::innerRect(label.geometry);
    const auto layOut = [&](double points, bool wrap) {
        return report::TextLayoutCache::forThisThread().layOut(
            device, label.font, points, label.caption, units.x(inner.width()), wrap, Qt::AlignLeft);
    };
    double points = label.font.points;
    const double smallest = points * 0.7;
    while (!(layOut(points, false)->naturalWidth <= units.x(inner.width()))) {
        if (layOut(points, true)->height <= units.y(inner.height()))
            return {points, true};
        if (points <= smallest)
            break;
        points = std::max(smallest, points * 0.95);
    }
    return {points, false};
}

} // namespace

// Fitting passes over sizes that cannot fit without measuring them: the size it settles on must
// still be the first of its steps at which the text fits.
TEST(ReportLayout, ShrunkTextTakesTheFirstStepAtWhichItFits)
{
    const QStringList texts{"A caption a little too long for its box", "gender of teacher 999",
                            "Value of funcomp"};
    for (const int dotsPerMeter : {3780, 5906, 47244}) { // 96, 150 and 1200 dpi
        QImage device(8, 8, QImage::Format_RGB32);
        device.setDotsPerMeterX(dotsPerMeter);
        device.setDotsPerMeterY(dotsPerMeter);
        for (int box = 0; box < 2 * 111 * 3; ++box) {
            report::ReportControl label;
            label.caption = texts.at(box % 3);
            label.geometry = QRect(0, 0, 600 + box / 3 % 111 * 20, box < 333 ? 300 : 520);
            report::PlacedControl placed;
            placed.control = &label;
            placed.rect = label.geometry;
            placed.textHeight = label.geometry.height();
            placed.text = label.caption;
            placed.points = label.font.points;
            report::ReportText(device).fit(placed);

            const auto [points, wrap] = fitByMeasuringEveryStep(device, label);
            SCOPED_TRACE(QStringLiteral("%1 dots a metre, \"%2\" in %3 by %4")
                             .arg(dotsPerMeter)
                             .arg(label.caption)
                             .arg(label.geometry.width())
                             .arg(label.geometry.height())
                             .toStdString());
            EXPECT_DOUBLE_EQ(placed.points, points);
            EXPECT_EQ(placed.wrap, wrap);
        }
    }
}
