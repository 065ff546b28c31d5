#include "store/StoreSetUp.h"

#include "store/LocalStore.h"
#include "store/StoreEngine.h"
#include "store/StoreErrorText.h"
#include "store/StoreSchema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

QString namesOf(const QList<const StoreSchema::Table *> &tables)
{
    QStringList names;
    for (const StoreSchema::Table *table : tables)
        names << table->name;
    if (names.size() > 1)
        return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
               names.constLast();
    return names.join(QString());
}

Result<> create(QSqlDatabase &db, const QList<const StoreSchema::Table *> &tables,
                StoreEngine::Type engine)
{
    if (!db.transaction())
        return Failure{db.lastError().text().trimmed()};
    QSqlQuery query(db);
    for (const StoreSchema::Table *table : tables) {
        for (const QString &statement : StoreSchema::createStatements(*table, engine)) {
            if (!query.exec(statement)) {
                const QString error =
                    StoreErrorText::describe(db, query.lastError().text().trimmed());
                query.clear();
                db.rollback();
                return Failure{error};
            }
        }
    }
    query.clear();
    if (!db.commit()) {
        const QString error = StoreErrorText::describe(db, db.lastError().text().trimmed());
        db.rollback();
        return Failure{error};
    }
    return success();
}

} // namespace

Result<QString> StoreSetUp::init(QSqlDatabase &db)
{
    QList<const StoreSchema::Table *> missing;
    QStringList differences;
    for (const StoreSchema::Table &table : StoreSchema::tables()) {
        const Result<QList<StoreSchema::FoundColumn>> found =
            LocalStore::foundColumns(db, table.name);
        if (!found) {
            missing << &table;
            continue;
        }
        if (const Result<> fits = StoreSchema::columnsFit(table, *found); !fits)
            differences << QStringLiteral("The table \"%1\" is there with other columns: %2.")
                               .arg(table.name, fits.error());
    }
    if (!differences.isEmpty())
        return Failure{differences.join(u'\n') +
                       QStringLiteral("\nNothing was changed. Move the existing tables out of "
                                      "the way (rename or drop them) and run this again.")};
    if (missing.isEmpty())
        return QStringLiteral("The store already has its tables master, enrolment and teachers; "
                              "nothing was changed.");

    const StoreEngine::Type engine = StoreEngine::of(db);
    if (engine == StoreEngine::Type::Other)
        return Failure{QStringLiteral("The store's engine (%1) is not one whose tables the "
                                      "program can create (PostgreSQL or SQLite): create the "
                                      "tables %2 by hand, with the columns of the program's "
                                      "schema in their order.")
                           .arg(StoreEngine::name(db), namesOf(missing))};
    if (const Result<> created = create(db, missing, engine); !created)
        return Failure{QStringLiteral("The tables could not be created; nothing was changed.\n") +
                       created.error()};
    return QStringLiteral("Created the %1 %2 (%3).")
        .arg(missing.size() == 1 ? QStringLiteral("table") : QStringLiteral("tables"),
             namesOf(missing), StoreEngine::name(db));
}
