#include "report/internal/ReportLayout.h"

#include "report/DetailRows.h"
#include "report/PageSetup.h"
#include "report/ReportDefinition.h"
#include "report/internal/BandLayout.h"
#include "report/internal/ReportText.h"

namespace report {

namespace {

// Places measured bands on pages from the top down.
class Paginator
{
public:
    Paginator(const ReportDefinition &definition, const DetailRows &rows, const PageSetup &setup,
              const ReportText &text)
        : m_definition(definition), m_rows(rows), m_setup(setup), m_text(text)
    {
        m_pageHeader = definition.section(ReportSection::Kind::PageHeader);
        m_pageFooter = definition.section(ReportSection::Kind::PageFooter);
        const double footerHeight = m_pageFooter ? measure(*m_pageFooter, -1).rect.height() : 0;
        m_footerTop = setup.sizeTwips().height() - setup.margins.bottom() - footerHeight;
    }

    QList<ReportPage> run()
    {
        const ReportSection *reportHeader = section(ReportSection::Kind::ReportHeader);
        const ReportSection *detail = section(ReportSection::Kind::Detail);
        const ReportSection *reportFooter = section(ReportSection::Kind::ReportFooter);

        const bool headerFirst = !reportHeader || m_definition.pageHeaderOnReportHeaderPage;
        startPage(!reportHeader && headerFirst);
        if (reportHeader) {
            flow(*reportHeader, -1);
            if (headerFirst && m_pageHeader && !m_pendingBreak)
                put(measure(*m_pageHeader, -1));
        }
        if (detail) {
            for (int row = 0; row < m_rows.count(); ++row)
                flow(*detail, row);
        }
        if (reportFooter)
            flow(*reportFooter, -1);
        finishPage();
        return std::move(m_pages);
    }

private:
    const ReportSection *section(ReportSection::Kind kind) const
    {
        return m_definition.section(kind);
    }

    PlacedBand measure(const ReportSection &s, int row) const
    {
        return BandLayout::layout(s, row, m_rows, m_text);
    }

    void startPage(bool withPageHeader)
    {
        m_pages.append(ReportPage());
        m_y = m_setup.margins.top();
        m_pageHasFlow = false;
        if (withPageHeader && m_pageHeader)
            put(measure(*m_pageHeader, -1));
    }

    void finishPage()
    {
        if (!m_pageFooter)
            return;
        m_y = m_footerTop;
        put(measure(*m_pageFooter, -1));
    }

    void breakPage()
    {
        finishPage();
        startPage(true);
    }

    // A band of the flow: on a new page when a break is due or it does not fit below what the
    // page already holds; shrunk when even an empty page cannot hold it.
    void flow(const ReportSection &s, int row)
    {
        PlacedBand band = measure(s, row);
        if (m_pendingBreak || (m_pageHasFlow && m_y + band.rect.height() > m_footerTop))
            breakPage();
        m_pendingBreak = false;
        const double room = m_footerTop - m_y;
        if (band.rect.height() > room && room > 0)
            shrink(band, room / band.rect.height());
        put(std::move(band));
        m_pageHasFlow = true;
        m_pendingBreak = s.forcePageBreakAfter;
    }

    void shrink(PlacedBand &band, double scale) const
    {
        const double inset = m_definition.width * (1 - scale) / 2;
        for (PlacedControl &c : band.controls) {
            c.rect = QRectF(inset + c.rect.left() * scale, c.rect.top() * scale,
                            c.rect.width() * scale, c.rect.height() * scale);
            c.textHeight *= scale;
            c.points *= scale;
        }
        band.rect.setHeight(band.rect.height() * scale);
        band.scale = scale;
    }

    // Puts a band on the current page at the current position.
    void put(PlacedBand band)
    {
        const QPointF origin(m_setup.margins.left(), m_y);
        band.rect = QRectF(origin, QSizeF(m_definition.width, band.rect.height()));
        for (PlacedControl &c : band.controls)
            c.rect.translate(origin);
        m_y += band.rect.height();
        m_pages.last().bands.append(std::move(band));
    }

    const ReportDefinition &m_definition;
    const DetailRows &m_rows;
    const PageSetup &m_setup;
    const ReportText &m_text;
    const ReportSection *m_pageHeader = nullptr;
    const ReportSection *m_pageFooter = nullptr;
    QList<ReportPage> m_pages;
    double m_footerTop = 0;
    double m_y = 0;
    bool m_pageHasFlow = false;
    bool m_pendingBreak = false;
};

QString withPageNumbers(QString text, int page, int pageCount)
{
    text.replace(QStringLiteral("%p"), QString::number(page));
    text.replace(QStringLiteral("%P"), QString::number(pageCount));
    return text;
}

// With every page laid out the number of pages is known: page numbers go in, then each text is
// fitted into its box.
void finishTexts(QList<ReportPage> &pages, const ReportText &text)
{
    const int pageCount = int(pages.size());
    for (int i = 0; i < pageCount; ++i) {
        for (PlacedBand &band : pages[i].bands) {
            for (PlacedControl &c : band.controls) {
                if (c.control->kind == ReportControl::Kind::Line || c.text.isEmpty())
                    continue;
                if (c.control->kind == ReportControl::Kind::Label && c.text.contains(u'%'))
                    c.text = withPageNumbers(c.text, i + 1, pageCount);
                text.fit(c);
            }
        }
    }
}

} // namespace

QList<ReportPage> ReportLayout::layout(const ReportDefinition &definition, const DetailRows &rows,
                                       const PageSetup &setup, const QPaintDevice &metricsDevice)
{
    const ReportText text(metricsDevice);
    QList<ReportPage> pages = Paginator(definition, rows, setup, text).run();
    finishTexts(pages, text);
    return pages;
}

} // namespace report
