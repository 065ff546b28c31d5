#include "transfer/SchoolRecord.h"

SchoolRecord SchoolRecord::of(const SchoolRow &school, qint64 number, qsizetype steps)
{
    SchoolRecord record;
    record.school = {number, school.schoolCode};
    record.master = school.masterValues(number);
    record.posts = school.postValues();
    record.steps.reserve(steps);
    return record;
}
