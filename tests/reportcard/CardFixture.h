#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// Store rows for the report card tests, as insert statements for TempStore::exec.
namespace CardFixture {

// An insert of one row; columns not given stay NULL.
QString insert(const QString &table, const QVariantMap &values);

// A master row with a value in every column the card shows.
QVariantMap school(const QString &schcode, const QString &pe = QStringLiteral("Block A"),
                   const QString &mgt = QStringLiteral("Government"));
// An enrolment row: boys and girls of every class n are boys + n and girls + n.
QVariantMap enrolment(const QString &schcode, int boys = 0, int girls = 0);
// The teacher rows 1 to count of a school.
QStringList teachers(const QString &schcode, int count, const QString &namePrefix = "Teacher");

} // namespace CardFixture
