#pragma once

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>

// Gathers the rows of one batched source query under the schools of the batch as the rows
// arrive, so that they are held once: each school's rows in the order the source returned
// them, without the school code the query put first. A code listed twice gets the same rows
// twice. Used by the thread that reads the query.
class RowsBySchool
{
public:
    explicit RowsBySchool(const QStringList &codes);

    // False when the row's code is none of the codes (or Null): the source compares codes
    // otherwise than as exact text. Such a row is left out; the others are still gathered.
    bool add(QVariantList &&row);
    // Forgets every row gathered so far.
    void clear();
    // The rows of the school at index of the codes.
    QList<QVariantList> rowsOf(qsizetype index) const;

private:
    QStringList m_codes;
    QHash<QString, QList<QVariantList>> m_rows;
};
