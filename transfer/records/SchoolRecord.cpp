/*
 * Starts a school's record with its key and row, its steps still empty.
 */
#include "transfer/records/SchoolRecord.h"

SchoolRecord SchoolRecord::of(const SchoolRow &school, qint64 number, qsizetype steps)
{
    SchoolRecord record;
    record.school = {number, school.schoolCode()};
    record.row = school;
    record.steps.reserve(steps);
    return record;
}
