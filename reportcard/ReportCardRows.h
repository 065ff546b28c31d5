#pragma once

#include "report/DetailRows.h"

#include <QSqlRecord>
#include <QString>

#include <optional>

// The store's rows that one school's report card is made from: its master row (every column
// the school page shows), its enrolment row and its teacher rows in teacher-number order. A
// school the store does not hold has neither row. Value type, any thread.
struct ReportCardRows
{
    QString schoolCode;
    std::optional<QSqlRecord> master;
    std::optional<QSqlRecord> enrolment;
    report::DetailRows teachers;
};
