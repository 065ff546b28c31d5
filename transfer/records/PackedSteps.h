#pragma once

#include "transfer/records/PackedValues.h"
#include "transfer/records/TransferStep.h"

#include <QList>

#include <vector>

// One school's value lists of every step (none, one, or one a teacher), kept packed until the
// store writer takes them, so that the records in flight cost a few kilobytes a school. Filled
// step after step by the reader; read back step by step by the writer. Value type, any thread.
class PackedSteps
{
public:
    // Adds the next step's value lists.
    PackedSteps &operator<<(const QList<StoreValues> &lists);
    void reserve(qsizetype steps) { m_steps.reserve(size_t(steps)); }
    // Lets go of the room kept for further steps, once the last is in.
    void squeeze() { m_values.squeeze(); }

    qsizetype size() const { return qsizetype(m_steps.size()); }
    // The value lists of a step, as they were added; none for a step not added.
    QList<StoreValues> at(qsizetype step) const;
    // How many value lists the step has.
    qsizetype listCount(qsizetype step) const;

private:
    PackedValues m_values;
    std::vector<quint32> m_steps; // where each step starts in m_values
};
