#include "report/ReportDefinition.h"

namespace report {

ReportControl *ReportSection::control(const QString &controlName)
{
    for (ReportControl &c : controls) {
        if (c.name == controlName)
            return &c;
    }
    return nullptr;
}

const ReportControl *ReportSection::control(const QString &controlName) const
{
    return const_cast<ReportSection *>(this)->control(controlName);
}

ReportSection *ReportDefinition::section(const QString &sectionName)
{
    for (ReportSection &s : sections) {
        if (s.name == sectionName)
            return &s;
    }
    return nullptr;
}

const ReportSection *ReportDefinition::section(const QString &sectionName) const
{
    return const_cast<ReportDefinition *>(this)->section(sectionName);
}

const ReportSection *ReportDefinition::section(ReportSection::Kind kind) const
{
    for (const ReportSection &s : sections) {
        if (s.kind == kind)
            return &s;
    }
    return nullptr;
}

Result<> ReportDefinition::setCaption(const QString &sectionName, const QString &controlName,
                                      const QString &text)
{
    ReportSection *s = section(sectionName);
    ReportControl *c = s ? s->control(controlName) : nullptr;
    if (!c)
        return Failure{QStringLiteral("The report has no control %1 in its section %2.")
                           .arg(controlName, sectionName)};
    c->caption = text;
    return success();
}

QString ReportDefinition::captionOf(const QString &sectionName, const QString &controlName) const
{
    const ReportSection *s = section(sectionName);
    const ReportControl *c = s ? s->control(controlName) : nullptr;
    return c ? c->caption : QString();
}

} // namespace report
