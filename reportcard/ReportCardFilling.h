#pragma once

#include <QString>
#include <QStringList>

class QSqlRecord;
namespace report {
struct ReportDefinition;
}

// Writes one school's store rows into the report card's value cells: the school page's three
// blocks from its master row, the enrolment block from its enrolment row. The card outlives
// the object. Any thread.
class ReportCardFilling
{
public:
    enum Query { School, Grants, Facilities, Enrolment };
    static constexpr Query queries[] = {School, Grants, Facilities, Enrolment};

    explicit ReportCardFilling(report::ReportDefinition &card) : m_card(card) {}

    // The master columns that the school, grant and facility blocks show, for a select list.
    static QString masterColumns();
    // Assigns the cells of a block from the school's row (master, or enrolment for Enrolment).
    void assign(Query query, const QSqlRecord &row);

private:
    void assignSchool(const QSqlRecord &row);
    void assignGrants(const QSqlRecord &row);
    void assignFacilities(const QSqlRecord &row);
    void assignEnrolment(const QSqlRecord &row);
    void set(const QString &cell, const QString &text);

    report::ReportDefinition &m_card;
};
