/*
 * Writes each step as the number of its lists, then each list as its length and values, and notes
 * in m_steps where the step starts, so one step can be read without unpacking those before it.
 */
#include "transfer/records/PackedSteps.h"

PackedSteps &PackedSteps::operator<<(const QList<StoreValues> &lists)
{
    m_steps.push_back(quint32(m_values.size()));
    m_values.appendCount(lists.size());
    for (const StoreValues &values : lists)
        m_values.append(values);
    return *this;
}

QList<StoreValues> PackedSteps::at(qsizetype step) const
{
    if (step < 0 || step >= size())
        return {};
    PackedValues::Reader reader = m_values.reader(m_steps.at(size_t(step)));
    // A step added without lists reads back as empty, just like a step not added.
    QList<StoreValues> lists(reader.nextCount());
    for (StoreValues &values : lists)
        values = reader.next(reader.nextCount());
    return lists;
}

qsizetype PackedSteps::listCount(qsizetype step) const
{
    if (step < 0 || step >= size())
        return 0;
    return m_values.reader(m_steps.at(size_t(step))).nextCount();
}
