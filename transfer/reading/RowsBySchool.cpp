#include "transfer/reading/RowsBySchool.h"

#include "transfer/values/SourceValue.h"

RowsBySchool::RowsBySchool(const QStringList &codes) : m_codes(codes)
{
    clear();
}

void RowsBySchool::clear()
{
    m_rows.clear();
    m_rows.reserve(m_codes.size());
    for (const QString &code : std::as_const(m_codes))
        m_rows.insert(code, {});
}

bool RowsBySchool::add(QVariantList &&row)
{
    if (row.isEmpty())
        return false;
    const auto school = m_rows.find(SourceValue::text(row.first()));
    if (school == m_rows.end() || SourceValue::isNull(row.first()))
        return false;
    row.removeFirst();
    school->append(std::move(row));
    return true;
}

QList<QVariantList> RowsBySchool::rowsOf(qsizetype index) const
{
    return m_rows.value(m_codes.at(index));
}
