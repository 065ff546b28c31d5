#pragma once

#include <QString>
#include <QVariant>

// The five display texts of a school's coded attributes, in the order the master row takes
// them (management, category, school type, status, area). Value type, any thread.
struct SchoolCodes
{
    QString management;
    QString category;
    QString schoolType;
    QString status;
    QString area;

    // The texts of the five codes of a school row (each a number or Null), through their code
    // rules. Reads and writes nothing.
    static SchoolCodes fromCodes(const QVariant &management, const QVariant &category,
                                 const QVariant &schoolType, const QVariant &status,
                                 const QVariant &area);
};
