#pragma once

#include <QString>
#include <QStringList>

class QSqlRecord;

// One value cell of the report card: the control its text goes to and how that text is made
// from one of the school's store rows. The card's definition tables hold one beside each value
// cell's place, so that a cell's name is written once: the filling writes the cells and the
// reader selects the columns they read. Value type, any thread.
struct CardCell
{
    enum class Row {
        Master,
        Enrolment,
    };
    enum class Rule {
        Plain,       // the column's value; empty for NULL
        ZeroForNull, // the column's value; "0" for NULL
        Sum,         // the sum of the columns, under the card's rules of sums
        Pattern,     // the columns' values (empty for NULL) put into pattern at %1, %2, ...
    };

    QString section;
    QString name;
    Row row = Row::Master;
    Rule rule = Rule::Plain;
    QStringList columns;
    QString pattern;

    // The cell's text from its row.
    QString text(const QSqlRecord &record) const;
};
