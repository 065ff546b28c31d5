#include "bench/reportcard/SyntheticCardStore.h"

#include "store/LocalStore.h"
#include "store/StoreLocation.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>

QString SyntheticCardStore::code(int school)
{
    return QStringLiteral("0201%1").arg(school, 7, 10, QChar(u'0'));
}

namespace {

Result<> insertRows(const QString &connection, const QString &table, int count,
                    const std::function<QVariant(int)> &value)
{
    QSqlQuery query(QSqlDatabase::database(connection));
    const QStringList columns = LocalStore::columnNames(table);
    QStringList marks(columns.size(), QStringLiteral("?"));
    if (!query.prepare(QStringLiteral("insert into %1 values (%2)").arg(table, marks.join(u','))))
        return Failure{query.lastError().text()};
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < columns.size(); ++c)
            query.addBindValue(value(i * 1000 + c));
        if (!query.exec())
            return Failure{query.lastError().text()};
    }
    return success();
}

} // namespace

Result<> SyntheticCardStore::fill(const QString &connection, int schools, int teachers)
{
    QSqlDatabase db = QSqlDatabase::database(connection);
    if (!db.transaction())
        return Failure{db.lastError().text()};
    const QStringList master = LocalStore::columnNames(QStringLiteral("master"));
    const QStringList teacherColumns = LocalStore::columnNames(QStringLiteral("teachers"));
    const auto masterValue = [&](int key) -> QVariant {
        const int school = key / 1000;
        const QString column = master.at(key % 1000);
        if (column == QLatin1StringView("id"))
            return school + 1;
        if (column == QLatin1StringView("schcode"))
            return code(school);
        if (column == QLatin1StringView("pe"))
            return QStringLiteral("Block %1").arg(school % 7);
        return key % 3 == 0 ? QVariant(key % 50)
                            : QVariant(QStringLiteral("Value of %1").arg(column));
    };
    const auto enrolmentValue = [&](int key) -> QVariant {
        const int school = key / 1000;
        const int c = key % 1000;
        return c == 0 ? QVariant(school + 1) : c == 1 ? QVariant(code(school)) : QVariant(c % 40);
    };
    const auto teacherValue = [&](int key) -> QVariant {
        const int row = key / 1000;
        const int c = key % 1000;
        if (c == 0)
            return row % teachers + 1;
        if (c == 1)
            return code(row / teachers);
        return QStringLiteral("%1 of teacher %2").arg(teacherColumns.at(c)).arg(row);
    };
    const Result<> inserted =
        insertRows(connection, QStringLiteral("master"), schools, masterValue)
            .and_then([&] {
                return insertRows(connection, QStringLiteral("enrolment"), schools, enrolmentValue);
            })
            .and_then([&] {
                return insertRows(connection, QStringLiteral("teachers"), schools * teachers,
                                  teacherValue);
            });
    if (!inserted) {
        db.rollback();
        return inserted;
    }
    if (!db.commit())
        return Failure{db.lastError().text()};
    return success();
}

Result<> SyntheticCardStore::create(const QString &connection, const QString &path, int schools,
                                    int teachersPerSchool)
{
    return LocalStore::open(connection, StoreLocation{StoreLocation::Kind::SqliteFile, path})
        .and_then([&] {
            return fill(connection, schools, teachersPerSchool)
                .or_else([&path](const QString &why) -> Result<> {
                    return Failure{QStringLiteral("the generated rows could not be written to "
                                                  "%1: %2")
                                       .arg(path, why)};
                });
        });
}

void SyntheticCardStore::useOffscreenPlatform(const QTemporaryDir &dir)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
}
