#pragma once

#include "report/ReportSection.h"
#include "util/Result.h"

#include <QList>
#include <QString>

namespace report {

// A banded report as data: its sections in print order and their controls. The renderer reads
// it; a report's filling assigns label captions before the first layout. Value type, any thread.
struct ReportDefinition
{
    QString caption; // the preview window's title and the PDF's title
    int width = 0;   // twips
    // Whether the page header is printed on the page that the report header starts. When it is,
    // it follows the report header there.
    bool pageHeaderOnReportHeaderPage = true;
    QList<ReportSection> sections;

    ReportSection *section(const QString &sectionName);
    const ReportSection *section(const QString &sectionName) const;
    // The first section of that kind, or nullptr.
    const ReportSection *section(ReportSection::Kind kind) const;

    // Assigns a label's caption; fails, naming them, when there is no such section or control.
    Result<> setCaption(const QString &sectionName, const QString &controlName,
                        const QString &text);
    // The caption of a control, or a null string when there is none.
    QString captionOf(const QString &sectionName, const QString &controlName) const;
};

} // namespace report
