#include "reportcard/ReportCardQueries.h"

#include "reportcard/CardValues.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

Failure failureOf(const QSqlQuery &query)
{
    return Failure{query.lastError().text()};
}

Result<> run(QSqlQuery &query, const QString &statement, const QVariantList &values)
{
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        return failureOf(query);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        return failureOf(query);
    return success();
}

Result<QStringList> firstColumn(const QString &connection, const QString &statement,
                                const QVariantList &values)
{
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (Result<> ran = run(query, statement, values); !ran)
        return Failure{ran.error()};
    QStringList result;
    while (query.next())
        result.append(CardValues::plain(query.value(0)));
    if (query.lastError().isValid())
        return failureOf(query);
    return result;
}

} // namespace

Result<QStringList> ReportCardQueries::blocks(const QString &connection)
{
    return firstColumn(connection, QStringLiteral("Select distinct pe from master order by pe"),
                       {});
}

Result<QStringList> ReportCardQueries::managements(const QString &connection, const QString &block)
{
    return firstColumn(connection,
                       QStringLiteral("select distinct mgt from master where pe = ? order by mgt"),
                       {block});
}

Result<QList<ReportCardQueries::School>> ReportCardQueries::schools(const QString &connection,
                                                                    const SchoolFilter &filter)
{
    QStringList conditions;
    QVariantList values;
    // The source holds names with blanks around them, and the lists show them as stored:
    // both sides are compared without those blanks.
    if (filter.block) {
        conditions << QStringLiteral("trim(pe) = ?");
        values << filter.block->trimmed();
    }
    if (filter.management) {
        conditions << QStringLiteral("trim(mgt) = ?");
        values << filter.management->trimmed();
    }
    QString statement = QStringLiteral("select schcode, schname, village from master");
    if (!conditions.isEmpty())
        statement += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    statement += QStringLiteral(" order by schcode");
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (Result<> ran = run(query, statement, values); !ran)
        return Failure{ran.error()};
    QList<School> schools;
    while (query.next()) {
        const QString code = CardValues::plain(query.value(0));
        schools.append({code, code + QStringLiteral(" - ") + CardValues::plain(query.value(1)) +
                                  QStringLiteral(" (") + CardValues::plain(query.value(2)) +
                                  QStringLiteral(")")});
    }
    if (query.lastError().isValid())
        return failureOf(query);
    return schools;
}

Result<QStringList> ReportCardQueries::schoolCodes(const QString &connection,
                                                   const SchoolFilter &filter)
{
    const Result<QList<School>> list = schools(connection, filter);
    if (!list)
        return Failure{list.error()};
    QStringList codes;
    for (const School &school : *list)
        codes << school.code;
    return codes;
}
