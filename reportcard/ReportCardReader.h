#pragma once

#include "reportcard/ReportCardRows.h"
#include "store/StoreSnapshot.h"
#include "util/Result.h"

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

// Reads the rows of report cards from the local store: the one place of a card's statements.
// Every card of one reader comes from one moment of the store (a snapshot from its first
// statement to its end), even while a transfer commits. It reads a batch of schools at a time:
// three statements for up to 128 schools (the master rows with the columns the card's cells
// read, the enrolment rows, the teacher rows), each prepared once for the reader's life and run
// again with new codes. Across a network each statement costs a round trip, so cards read one
// statement a card would wait more on the link than they take to paint. Given the schools in
// the order they will be asked for, it reads ahead from the school asked for; a failure's
// message is the database's text. Owned and called by the thread of the connection, which
// outlives it.
class ReportCardReader
{
public:
    // The most schools one statement reads.
    static constexpr int schoolsPerStatement = 128;

    // schoolCodes: the schools whose cards will be asked for, in that order (may be empty:
    // each card is then read on its own).
    explicit ReportCardReader(QString connection, QStringList schoolCodes = {});
    ~ReportCardReader();
    ReportCardReader(const ReportCardReader &) = delete;
    ReportCardReader &operator=(const ReportCardReader &) = delete;

    // The rows of one school's card. Read with the schools after it in the list unless they
    // were read already; handed out once (asked again, they are read again).
    Result<ReportCardRows> rowsOf(const QString &schoolCode);

private:
    // The three statements for a number of schools.
    struct Statements
    {
        QSqlQuery master;
        QSqlQuery enrolment;
        QSqlQuery teachers;
    };

    Result<Statements *> statementsFor(int placeholders);
    // The rows of up to schoolsPerStatement schools, by school code.
    Result<QHash<QString, ReportCardRows>> readBatch(const QStringList &schoolCodes);

    // Every card the reader reads comes from the moment of its first statement; it ends after
    // the statements below are gone.
    StoreSnapshot m_snapshot;
    QString m_connection;
    QStringList m_codes;
    QHash<QString, qsizetype> m_positions;                   // first place of each code in m_codes
    std::map<int, std::unique_ptr<Statements>> m_statements; // by placeholders
    QHash<QString, ReportCardRows> m_ahead;
};
