#include "StandinSource.h"

#include "LocalStore.h"
#include "SourceConnectionString.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// unixODBC reads its driver registrations once, at the first ODBC call of the process (which
// may come from resolving the default store): point it at the stand-in's before main runs.
const bool odbcConfigured = [] {
    const QString folder = qEnvironmentVariable("TAVOVL_STANDIN_DIR");
    if (!folder.isEmpty())
        qputenv("ODBCSYSINI", QDir(folder).filePath(QStringLiteral("odbc")).toLocal8Bit());
    return true;
}();
} // namespace

namespace StandinSource {

QString folder()
{
    return qEnvironmentVariable("TAVOVL_STANDIN_DIR");
}

QString password()
{
    return qEnvironmentVariable("TAVOVL_STANDIN_PASSWORD", QStringLiteral("tavodemo"));
}

QString connectionString(const QString &password)
{
    // The variable exists for what its initializer does before main; naming it here keeps the
    // compiler from reporting it as unused.
    Q_UNUSED(odbcConfigured);
    return SourceConnectionString::build(QStringLiteral("tavo"), password,
                                         QDir(folder()).filePath(QStringLiteral("socket")), false);
}

QStringList environment()
{
    QStringList environment = QProcessEnvironment::systemEnvironment().toStringList();
    environment << QStringLiteral("ODBCSYSINI=") + QDir(folder()).filePath(QStringLiteral("odbc"));
    return environment;
}

QString dump(const StoreLocation &store)
{
    const QString name = QStringLiteral("dumpStore");
    // The marker text keeps a store that cannot be opened from looking like an empty one, whose
    // dump is empty text.
    if (!LocalStore::open(name, store).isEmpty())
        return QStringLiteral("<store cannot be opened>");
    QString text;
    {
        // The inner block ends the query before the connection is closed, as Qt expects no query
        // to be left on a connection that is removed.
        QSqlQuery query(QSqlDatabase::database(name));
        for (const char *table : {"master", "enrolment", "teachers"}) {
            query.exec(QStringLiteral("select * from %1 order by schcode, id")
                           .arg(QLatin1StringView(table)));
            while (query.next()) {
                QStringList cells;
                // toString() gives empty text for NULL too, so NULL needs its own mark to stay
                // distinct from an empty cell.
                for (int i = 0; i < query.record().count(); ++i)
                    cells << (query.isNull(i) ? QStringLiteral("<NULL>") : query.value(i).toString());
                text += QLatin1StringView(table) + u':' + cells.join(u'|') + u'\n';
            }
        }
    }
    LocalStore::close(name);
    return text;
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

} // namespace StandinSource
