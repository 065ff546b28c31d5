#include "tests/support/FixtureStatements.h"

#include <QSqlError>
#include <QSqlQuery>

namespace FixtureStatements {

Result<> run(const QSqlDatabase &db, const QStringList &statements)
{
    QSqlQuery query(db);
    for (const QString &statement : statements) {
        if (!query.exec(statement))
            return Failure{statement + QStringLiteral(": ") + query.lastError().text()};
    }
    return success();
}

} // namespace FixtureStatements
