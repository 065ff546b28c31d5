#include "store/LocalStore.h"
#include "store/StoreEngine.h"
#include "store/StoreSchema.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/RowNames.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

StoreLocation fileStore(const QString &path)
{
    return {StoreLocation::Kind::SqliteFile, path};
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

TEST(LocalStore, SchemaHasTheStoreColumnsInOrder)
{
    const QStringList master = LocalStore::columnNames(QStringLiteral("master"));
    // The size is asserted first because at() past the end of a list is invalid. Index 94 is the
    // last of 95, so a column added or dropped anywhere shows in the size or in a shifted name.
    ASSERT_EQ(master.size(), 95);
    EXPECT_EQ(master.at(4), QStringLiteral("schcode"));
    EXPECT_EQ(master.at(25), QStringLiteral("kep_sgrant_r"));
    EXPECT_EQ(master.at(82), QStringLiteral("Handrails"));
    EXPECT_EQ(master.at(94), QStringLiteral("library_yn"));
    const QStringList enrolment = LocalStore::columnNames(QStringLiteral("enrolment"));
    ASSERT_EQ(enrolment.size(), 62);
    EXPECT_EQ(enrolment.at(2), QStringLiteral("tot1b"));
    EXPECT_EQ(enrolment.at(49), QStringLiteral("sc12g"));
    EXPECT_EQ(enrolment.at(61), QStringLiteral("cwsn12"));
    EXPECT_EQ(LocalStore::columnNames(QStringLiteral("teachers")).size(), 11);
}

TEST(LocalStore, CreatesAMissingFileWithTheSchemaAndReopensIt)
{
    QTemporaryDir dir;
    // The folder "sub" does not exist yet, so the open succeeds only if it makes the folder as
    // well as the file.
    const StoreLocation location = fileStore(dir.filePath(QStringLiteral("sub/store.sqlite")));
    ASSERT_OK(LocalStore::open(QStringLiteral("t"), location));
    {
        // The block ends the query and its handle before the close, as Qt wants no query left on a
        // connection that is being removed.
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("t")));
        ASSERT_TRUE(
            query.exec(QStringLiteral("insert into teachers (id, schcode) values (1, 'x')")));
    }
    LocalStore::close(QStringLiteral("t"));

    // The same call now meets an existing file; a count of 1 below shows that it kept the row and
    // did not create the tables anew.
    ASSERT_OK(LocalStore::open(QStringLiteral("t"), location));
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("t")));
    ASSERT_TRUE(query.exec(QStringLiteral("select count(*) from teachers")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 1);
    query.clear();
    LocalStore::close(QStringLiteral("t"));
}

QByteArray sqliteWithoutStoreTables();
QByteArray storeTablesWithTwoColumnsSwapped();
QByteArray storeTablesWithTeacherNumbersAsText();
QByteArray plainText()
{
    return "these are not the droids\n";
}

struct BadFile
{
    const char *name;
    // A function rather than the bytes themselves, so that the databases are built while a test
    // runs and not while the cases are being registered.
    QByteArray (*content)();
    const char *messagePart;
};

std::ostream &operator<<(std::ostream &out, const BadFile &f)
{
    return out << f.name << " (the message says \"" << f.messagePart << "\")";
}

class LocalStoreBadFile : public ::testing::TestWithParam<BadFile>
{
};

TEST_P(LocalStoreBadFile, IsNamedInTheMessageAndLeftAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("existing.sqlite"));
    {
        // The file object goes out of scope before the store is opened, which closes it and puts
        // all its bytes on disk.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(GetParam().content());
    }
    const QString error = LocalStore::open(QStringLiteral("bad"), fileStore(path)).error();
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1StringView(GetParam().messagePart))) << error.toStdString();
    // A refused open must not leave its connection name registered.
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("bad")));
    // The content is made a second time for the comparison, so each maker has to give the same
    // bytes at every call.
    EXPECT_EQ(contentOf(path), GetParam().content());
}

// The bytes of an SQLite file made by statements.
QByteArray sqliteFileOf(const QStringList &statements)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.sqlite"));
    {
        // Only this block holds a handle on the connection "o"; it must be gone before
        // removeDatabase, and the name free again for the next call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("o"));
        db.setDatabaseName(path);
        db.open();
        for (const QString &statement : statements)
            QSqlQuery(db).exec(statement);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("o"));
    return contentOf(path);
}

QByteArray sqliteWithoutStoreTables()
{
    return sqliteFileOf({QStringLiteral("create table master (id integer, pe text)")});
}

// The store's three tables with the schema's number of columns, two of them in each other's
// place: the export, which reads by position, would put each in the other's column.
QByteArray storeTablesWithTwoColumnsSwapped()
{
    QStringList statements;
    for (const QString table : {"master", "enrolment", "teachers"}) {
        // The columns are declared by name only, without types; the case still expects the message
        // to name "enrolment", the one table whose order differs.
        QStringList columns = LocalStore::columnNames(table);
        if (table == QStringLiteral("enrolment"))
            columns.swapItemsAt(2, 3); // tot1g before tot1b
        statements << QStringLiteral("create table %1 (%2)").arg(table, columns.join(u','));
    }
    return sqliteFileOf(statements);
}

// The store's tables with the engine's types, but the teacher number kept as text: the cards
// would list teachers 1, 10, 11, 2.
QByteArray storeTablesWithTeacherNumbersAsText()
{
    QStringList statements;
    for (const StoreSchema::Table &table : StoreSchema::tables()) {
        // A copy is changed, so the program's own table description stays as it is for the other
        // tests.
        StoreSchema::Table changed = table;
        if (table.name == QStringLiteral("teachers"))
            changed.columns[0].kind = StoreSchema::Kind::Text;
        statements << StoreSchema::createStatements(changed, StoreEngine::Type::Sqlite);
    }
    return sqliteFileOf(statements);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LocalStoreBadFile,
    ::testing::Values(BadFile{"text", plainText, "is not a database"},
                      BadFile{"otherDatabase", sqliteWithoutStoreTables, "master"},
                      BadFile{"columnsInAnotherOrder", storeTablesWithTwoColumnsSwapped,
                              "\"enrolment\" whose columns differ"},
                      BadFile{"teacherNumbersAsText", storeTablesWithTeacherNumbersAsText,
                              "\"teachers\" whose columns differ from the program's: its "
                              "column 1 \"id\" holds text (TEXT) where the store needs whole "
                              "numbers"}),
    RowNames::Named());

} // namespace

namespace {

// Another program that holds the store's write lock: the reader waits its while and then says
// so, not that the file is no database.
TEST(LocalStore, AStoreLockedByAnotherProgramIsReportedAsLocked)
{
    QTemporaryDir dir;
    const StoreLocation location = fileStore(dir.filePath(QStringLiteral("store.sqlite")));
    ASSERT_OK(LocalStore::open(QStringLiteral("create"), location));
    LocalStore::close(QStringLiteral("create"));
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
        other.setDatabaseName(location.path);
        ASSERT_TRUE(other.open());
        QSqlQuery lock(other);
        ASSERT_TRUE(lock.exec(QStringLiteral("PRAGMA journal_mode=DELETE")));
        ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));

        const Result<> opened =
            LocalStore::open(QStringLiteral("reader"), location, LocalStore::Access::ReadOnly);
        EXPECT_FALSE(opened);
        EXPECT_TRUE(opened.error().contains(QStringLiteral("is locked by another program")))
            << opened.error().toStdString();
        EXPECT_FALSE(opened.error().contains(QStringLiteral("not a database")));
        lock.exec(QStringLiteral("ROLLBACK"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

} // namespace
