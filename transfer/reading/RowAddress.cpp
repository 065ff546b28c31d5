#include "transfer/reading/RowAddress.h"

namespace RowAddress {

QString of(QSqlDriver::DbmsType engine)
{
    switch (engine) {
    case QSqlDriver::Oracle:
        return QStringLiteral("rowid");
    case QSqlDriver::PostgreSQL:
        return QStringLiteral("ctid");
    default:
        return QString();
    }
}

} // namespace RowAddress
