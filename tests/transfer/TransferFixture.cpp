#include "tests/transfer/TransferFixture.h"

#include "store/LocalStore.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace TransferFixture {

Result<QString> dump(const StoreLocation &store, bool withTypes)
{
    const QString name = QStringLiteral("dumpStore");
    Result<QString> dumped = LocalStore::open(name, store).and_then([&]() -> Result<QString> {
        QString text;
        QSqlQuery query(QSqlDatabase::database(name));
        for (const char *table : {"master", "enrolment", "teachers"}) {
            const QString statement = QStringLiteral("select * from %1 order by schcode, id")
                                          .arg(QLatin1StringView(table));
            if (!query.exec(statement))
                return Failure{statement + QStringLiteral(": ") + query.lastError().text()};
            while (query.next()) {
                QStringList cells;
                for (int i = 0; i < query.record().count(); ++i)
                    cells << (query.isNull(i) ? QStringLiteral("<NULL>")
                              : withTypes     ? query.value(i).toString() + u':' +
                                                QLatin1StringView(query.value(i).metaType().name())
                                          : query.value(i).toString());
                text += QLatin1StringView(table) + u':' + cells.join(u'|') + u'\n';
            }
            if (query.lastError().isValid())
                return Failure{statement + QStringLiteral(": ") + query.lastError().text()};
        }
        return text;
    });
    LocalStore::close(name);
    return dumped;
}

Result<> makeReadOnlyForSqlite(const QString &path)
{
    QFile file(path);
    // The header's file format write version, at byte 18: above 2, the file is read-only.
    if (!file.open(QIODevice::ReadWrite) || !file.seek(18) || file.write("\x03", 1) != 1)
        return Failure{QStringLiteral("%1 cannot be marked read-only: %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString())};
    return success();
}

QStringList previousContent()
{
    return {
        QStringLiteral("insert into master (id, schcode, schname, mgt) "
                       "values (1, 'OLD00000001', 'A school of the last transfer', 'Aided')"),
        QStringLiteral("insert into enrolment (id, schcode, tot1b) values (1, 'OLD00000001', 7)"),
        QStringLiteral("insert into teachers (id, schcode, tchname) "
                       "values (1, 'OLD00000001', 'Last Transfer Teacher')"),
    };
}

Result<> endedAs(const Result<TransferRun::Ended> &result, TransferRun::Ending expected)
{
    const auto name = [](TransferRun::Ending ending) {
        switch (ending) {
        case TransferRun::Ending::Committed:
            return QStringLiteral("committed");
        case TransferRun::Ending::Cancelled:
            return QStringLiteral("cancelled");
        case TransferRun::Ending::NoSchoolListed:
            return QStringLiteral("with no school listed");
        }
        return QString();
    };
    return result.and_then([&](const TransferRun::Ended &ended) -> Result<> {
        if (ended.ending != expected)
            return Failure{QStringLiteral("the transfer ended %1, not %2")
                               .arg(name(ended.ending), name(expected))};
        return success();
    });
}

} // namespace TransferFixture
