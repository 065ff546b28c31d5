#include "reportcard/ReportCardReader.h"

#include "reportcard/ReportCardDefinition.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>

namespace {

// The master columns that the card's cells read, the school code first: the select list of
// every card's master row.
QString masterColumns()
{
    QStringList columns{QStringLiteral("schcode")};
    for (const CardCell &cell : ReportCardDefinition::cells()) {
        if (cell.row != CardCell::Row::Master)
            continue;
        for (const QString &column : cell.columns) {
            if (!columns.contains(column))
                columns << column;
        }
    }
    return columns.join(QStringLiteral(", "));
}

// A statement's placeholders for a number of schools: the next power of two, so that a few
// statements serve every size of batch; the last code fills the places left over.
int placeholdersFor(qsizetype schools)
{
    int placeholders = 1;
    while (placeholders < schools && placeholders < ReportCardReader::schoolsPerStatement)
        placeholders *= 2;
    return placeholders;
}

Failure failureOf(const QSqlQuery &query)
{
    return Failure{query.lastError().text()};
}

Result<> prepare(QSqlQuery &query, const QString &text)
{
    query.setForwardOnly(true);
    if (!query.prepare(text))
        return failureOf(query);
    return success();
}

Result<> run(QSqlQuery &query, const QStringList &codes, int placeholders)
{
    for (int i = 0; i < placeholders; ++i)
        query.bindValue(i, codes.at(qMin<qsizetype>(i, codes.size() - 1)));
    if (!query.exec())
        return failureOf(query);
    return success();
}

// Each school's first row of a statement that reads one row a school.
Result<> takeFirstRows(QSqlQuery &query, QHash<QString, ReportCardRows> &rows,
                       std::optional<QSqlRecord> ReportCardRows::*slot)
{
    while (query.next()) {
        const QSqlRecord record = query.record();
        const auto school = rows.find(record.value(QStringLiteral("schcode")).toString());
        if (school != rows.end() && !((*school).*slot))
            (*school).*slot = record;
    }
    if (query.lastError().isValid())
        return failureOf(query);
    query.finish();
    return success();
}

Result<> takeTeachers(QSqlQuery &query, QHash<QString, ReportCardRows> &rows)
{
    const QSqlRecord fields = query.record();
    QStringList names;
    for (int i = 0; i < fields.count(); ++i)
        names << fields.fieldName(i);
    for (ReportCardRows &school : rows)
        school.teachers = report::DetailRows(names);
    const int schcode = fields.indexOf(QStringLiteral("schcode"));
    while (query.next()) {
        QList<QVariant> values;
        values.reserve(fields.count());
        for (int i = 0; i < fields.count(); ++i)
            values << query.value(i);
        const auto school = rows.find(values.value(schcode).toString());
        if (school != rows.end())
            school->teachers.append(std::move(values));
    }
    if (query.lastError().isValid())
        return failureOf(query);
    query.finish();
    return success();
}

} // namespace

ReportCardReader::ReportCardReader(QString connection, QStringList schoolCodes)
    : m_snapshot(connection), m_connection(std::move(connection)), m_codes(std::move(schoolCodes))
{
    for (qsizetype i = m_codes.size() - 1; i >= 0; --i)
        m_positions.insert(m_codes.at(i), i);
}

ReportCardReader::~ReportCardReader() = default;

Result<ReportCardReader::Statements *> ReportCardReader::statementsFor(int placeholders)
{
    if (const auto known = m_statements.find(placeholders); known != m_statements.end())
        return known->second.get();
    // Rows read outside the one moment could mix two transfers' contents.
    if (const Result<> begun = m_snapshot.begun(); !begun)
        return Failure{begun.error()};
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    auto statements =
        std::make_unique<Statements>(Statements{QSqlQuery(db), QSqlQuery(db), QSqlQuery(db)});
    const QString schools =
        QStringLiteral("schcode in (%1)")
            .arg(QStringList(placeholders, QStringLiteral("?")).join(QStringLiteral(", ")));
    for (const auto &[query, text] :
         {std::pair{&statements->master,
                    QStringLiteral("select %1 from master where %2").arg(masterColumns(), schools)},
          std::pair{&statements->enrolment,
                    QStringLiteral("select * from enrolment where %1").arg(schools)},
          std::pair{&statements->teachers,
                    QStringLiteral("select * from teachers where %1 order by schcode, id")
                        .arg(schools)}}) {
        if (Result<> prepared = prepare(*query, text); !prepared)
            return Failure{prepared.error()};
    }
    return m_statements.emplace(placeholders, std::move(statements)).first->second.get();
}

Result<QHash<QString, ReportCardRows>> ReportCardReader::readBatch(const QStringList &schoolCodes)
{
    const int placeholders = placeholdersFor(schoolCodes.size());
    const Result<Statements *> statements = statementsFor(placeholders);
    if (!statements)
        return Failure{statements.error()};
    QHash<QString, ReportCardRows> rows;
    for (const QString &code : schoolCodes)
        rows[code].schoolCode = code;
    Statements &s = **statements;
    for (const auto &[query, slot] : {std::pair{&s.master, &ReportCardRows::master},
                                      std::pair{&s.enrolment, &ReportCardRows::enrolment}}) {
        Result<> read = run(*query, schoolCodes, placeholders);
        if (read)
            read = takeFirstRows(*query, rows, slot);
        if (!read)
            return Failure{read.error()};
    }
    Result<> read = run(s.teachers, schoolCodes, placeholders);
    if (read)
        read = takeTeachers(s.teachers, rows);
    if (!read)
        return Failure{read.error()};
    return rows;
}

Result<ReportCardRows> ReportCardReader::rowsOf(const QString &schoolCode)
{
    if (const auto known = m_ahead.find(schoolCode); known != m_ahead.end()) {
        ReportCardRows rows = std::move(*known);
        m_ahead.erase(known);
        return rows;
    }
    // The schools after this one that are not read yet, as many as a statement takes.
    QStringList batch{schoolCode};
    if (const auto position = m_positions.constFind(schoolCode);
        position != m_positions.constEnd()) {
        for (qsizetype i = *position + 1; i < m_codes.size() && batch.size() < schoolsPerStatement;
             ++i) {
            const QString &next = m_codes.at(i);
            if (!m_ahead.contains(next) && !batch.contains(next))
                batch << next;
        }
    }
    Result<QHash<QString, ReportCardRows>> read = readBatch(batch);
    if (!read)
        return Failure{read.error()};
    ReportCardRows rows = read->take(schoolCode);
    m_ahead.insert(*std::move(read));
    return rows;
}
