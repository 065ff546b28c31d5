/*
 * Checks how a store behind an ODBC data source is found, set up, opened, read and refused,
 * against real databases. The parameterised tests run once for each backend of the list and the
 * last two on PostgreSQL alone; a backend that is not ready skips its test. A store must pass init
 * before an ordinary opening takes it, so tests either call init first or build wrong tables and
 * expect both init and open to name the difference. The helpers look at the database with set-up
 * access, which also opens a store that has no tables yet.
 */
#include "store/ColumnArraysInsert.h"
#include "store/LocalStore.h"
#include "store/StoreEngine.h"
#include "store/StoreErrorText.h"
#include "store/StoreSchema.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/StoreBackendStore.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Tests that open this connection close it again, so finding the name after a refused opening
// would mean that opening left it behind.
const QString probeName = QStringLiteral("dataSourceProbe");

// The declared types of a table's columns, by column name, as the engine reports them.
Result<QMap<QString, QString>> declaredTypes(const StoreBackendStore &store, const QString &table)
{
    return LocalStore::openScoped(u"probe", store.location(), LocalStore::Access::SetUp)
        .and_then([&](const ScopedConnection &connection) -> Result<QMap<QString, QString>> {
            QSqlDatabase db = connection.database();
            QSqlQuery query(db);
            QString statement;
            bool done = false;
            if (StoreEngine::of(db) == StoreEngine::Type::PostgreSql) {
                statement = QStringLiteral("SELECT column_name, data_type FROM "
                                           "information_schema.columns WHERE table_name = ?");
                query.prepare(statement);
                query.addBindValue(table);
                done = query.exec();
            } else {
                // The table name is the test's own constant.
                statement =
                    QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(table);
                done = query.exec(statement);
            }
            if (!done)
                return Failure{statement + QStringLiteral(": ") + query.lastError().text()};
            QMap<QString, QString> types;
            // Names and types are put in lower case, so the tests' lookups do not depend on how an
            // engine spells them.
            while (query.next())
                types.insert(query.value(0).toString().toLower(),
                             query.value(1).toString().toLower());
            return types;
        });
}

// Whether the store has the table; a store that cannot be opened is a failure.
Result<bool> hasTable(const StoreBackendStore &store, const char *table)
{
    return LocalStore::openScoped(u"probe", store.location(), LocalStore::Access::SetUp)
        .transform([&](const ScopedConnection &connection) {
            // Any failure to read the columns counts as "no table"; only a failed opening is
            // passed on as a failure.
            return LocalStore::foundColumns(connection.database(), QLatin1StringView(table)).ok();
        });
}

class StoreDataSource : public ::testing::TestWithParam<StoreBackendCase>
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test's body from running.
        if (!store.ready())
            GTEST_SKIP() << store.ready().error().toStdString();
    }
    StoreBackendStore store{GetParam().backend};
};

TEST_P(StoreDataSource, IsTheStoreWhenDefinedAndOpensByItsName)
{
    const StoreLocation resolved = StoreLocation::resolve(QString());
    EXPECT_EQ(resolved.kind, StoreLocation::Kind::OdbcDataSource);
    EXPECT_EQ(resolved.path, QStringLiteral("TAVOVL"));
    ASSERT_OK(store.init());
    // Opens what resolve gave, not the fixture's own location, so the name alone must lead to the
    // store.
    const Result<> opened = LocalStore::open(probeName, resolved);
    EXPECT_OK(opened);
    LocalStore::close(probeName);
}

TEST_P(StoreDataSource, AReadersConnectionWritesNothing)
{
    ASSERT_OK(store.init());
    Result<ScopedConnection> reader =
        LocalStore::openScoped(u"reader", store.location(), LocalStore::Access::ReadOnly);
    ASSERT_OK(reader);
    QSqlQuery query(reader->database());
    // The read must work first: it shows that the connection and the table are there, so the
    // writes below fail for being writes.
    EXPECT_TRUE(query.exec(QStringLiteral("select count(*) from master")));
    EXPECT_FALSE(query.exec(QStringLiteral("insert into teachers (id, schcode) values (1, 'x')")));
    // A delete succeeds even on an empty table where writing is allowed, so its failure does not
    // depend on any rows.
    EXPECT_FALSE(query.exec(QStringLiteral("delete from master")));
}

TEST_P(StoreDataSource, WithoutTablesIsRefusedAndNeverSetUpByTheProgram)
{
    const QString error = LocalStore::open(probeName, store.location()).error();
    EXPECT_TRUE(error.contains(QStringLiteral("ODBC data source \"TAVOVL\"")) &&
                error.contains(QStringLiteral("no usable table \"master\"")) &&
                error.contains(QStringLiteral("tavovl store init")))
        << error.toStdString();
    // A refused opening must take its connection out of Qt's list again.
    EXPECT_FALSE(QSqlDatabase::contains(probeName));
    for (const char *table : {"master", "enrolment", "teachers"})
        EXPECT_OK_EQ(hasTable(store, table), false) << table;
}

TEST_P(StoreDataSource, InitCreatesTheTablesWithTheEnginesTypesOnceAndThenLeavesThem)
{
    ASSERT_OK(store.init());
    const bool postgres = GetParam().backend == StoreBackend::PostgreSql;
    // PostgreSQL's integer has 32 bits, so whole numbers are bigint there; SQLite's integer
    // already holds 64.
    const QString whole = postgres ? QStringLiteral("bigint") : QStringLiteral("integer");
    const Result<QMap<QString, QString>> master = declaredTypes(store, QStringLiteral("master"));
    ASSERT_OK(master);
    EXPECT_EQ(master->size(), 95);
    EXPECT_EQ(master->value(QStringLiteral("id")), whole);
    EXPECT_EQ(master->value(QStringLiteral("pry_sanct")), whole);
    EXPECT_EQ(master->value(QStringLiteral("schcode")), QStringLiteral("text"));
    EXPECT_EQ(master->value(QStringLiteral("kep_sgrant_r")), QStringLiteral("text"));
    const Result<QMap<QString, QString>> enrolment =
        declaredTypes(store, QStringLiteral("enrolment"));
    ASSERT_OK(enrolment);
    EXPECT_EQ(enrolment->value(QStringLiteral("cwsn12")), whole);
    const Result<QMap<QString, QString>> teachers =
        declaredTypes(store, QStringLiteral("teachers"));
    ASSERT_OK(teachers);
    EXPECT_EQ(teachers->size(), 11);

    // A marker row: a second init that made the tables again would lose it.
    ASSERT_OK(
        store.exec({QStringLiteral("insert into teachers (id, schcode) values (1, 'kept')")}));
    EXPECT_OK(store.init()) << "a set-up store is left as it is";
    ASSERT_OK(LocalStore::open(probeName, store.location()));
    {
        // The query and its database handle end with this block, before the connection they use is
        // closed.
        QSqlQuery query(QSqlDatabase::database(probeName));
        ASSERT_TRUE(query.exec(QStringLiteral("select schcode from teachers")));
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toString(), QStringLiteral("kept"));
    }
    LocalStore::close(probeName);
}

// A master table of the schema's columns, changed by edit.
QString otherMaster(const std::function<void(QList<StoreSchema::Column> &)> &edit)
{
    // This is a copy, so the edit leaves the program's schema as it is for the next case.
    QList<StoreSchema::Column> columns = StoreSchema::table(QStringLiteral("master"))->columns;
    edit(columns);
    QStringList definitions;
    // The types are spelled for SQLite on either backend, so on PostgreSQL whole numbers are
    // declared integer here, not bigint. The differences expected below are about the names,
    // number and places of columns.
    for (const StoreSchema::Column &column : columns)
        definitions << column.name + u' ' +
                           StoreSchema::columnType(StoreEngine::Type::Sqlite, column.kind);
    return QStringLiteral("create table master (%1)").arg(definitions.join(QStringLiteral(", ")));
}

TEST_P(StoreDataSource, InitRefusesTablesWithOtherColumnsNamingTheDifference)
{
    using Columns = QList<StoreSchema::Column>;
    // Edits count columns from 0, messages from 1. Removing two at index 2 takes the third and
    // fourth columns, "cd" and "village"; swapping indexes 1 and 2 puts "cd" in column 2, where
    // "pe" belongs.
    const struct
    {
        const char *name;
        std::function<void(Columns &)> edit;
        const char *difference;
    } cases[] = {
        {"two missing", [](Columns &c) { c.remove(2, 2); },
         "it lacks the columns \"cd\", \"village\""},
        {"one more",
         [](Columns &c) {
             c.append({QStringLiteral("extra"), StoreSchema::Kind::Text});
         },
         "it has a column \"extra\" that the store does not use"},
        {"two swapped", [](Columns &c) { c.swapItemsAt(1, 2); },
         "its column 2 is \"cd\" where the store needs \"pe\""},
    };
    for (const auto &c : cases) {
        // The master table of the case before must go, or creating the next one would fail.
        ASSERT_OK(store.dropTables());
        ASSERT_OK(store.exec({otherMaster(c.edit)}));
        const QString error = store.init().error();
        EXPECT_TRUE(error.contains(QStringLiteral("The table \"master\" is there with other "
                                                  "columns: ") +
                                   QLatin1StringView(c.difference)))
            << c.name << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("Nothing was changed."))) << c.name;
        // The columns are checked before anything is created, so a refusal leaves the other tables
        // absent.
        EXPECT_OK_EQ(hasTable(store, "enrolment"), false)
            << c.name << ": nothing is created beside it";
        EXPECT_OK_EQ(hasTable(store, "teachers"), false) << c.name;
        // An ordinary opening makes the same comparison and names the same difference, without
        // init having passed.
        const QString refused = LocalStore::open(probeName, store.location()).error();
        EXPECT_TRUE(refused.contains(QLatin1StringView(c.difference))) << refused.toStdString();
    }
}

// The store writer's inserts of many rows a statement, one array a column: every text comes back
// as it was written, Nulls as Nulls, the rows in the order given. Only a PostgreSQL store has
// them.
TEST_P(StoreDataSource, ColumnArraysInsertKeepsEveryValueAndTheRowsOrder)
{
    ASSERT_OK(store.init());
    Result<ScopedConnection> connection = LocalStore::openScoped(u"arrays", store.location());
    ASSERT_OK(connection);
    const StoreSchema::Table &teachers = *StoreSchema::table(QStringLiteral("teachers"));
    std::unique_ptr<ColumnArraysInsert> insert =
        ColumnArraysInsert::prepare(connection->database(), teachers);
    // Other backends get a null pointer rather than a failure.
    if (GetParam().backend != StoreBackend::PostgreSql) {
        EXPECT_EQ(insert, nullptr);
        return;
    }
    ASSERT_NE(insert, nullptr);
    // Each text holds something a PostgreSQL array literal treats specially or could lose: quotes,
    // backslashes, braces, commas, the bare word NULL, an empty text, outer blanks, control
    // characters, and letters outside ASCII.
    const QStringList texts = {QStringLiteral("a \"quoted\" \\ back\\"),
                               QStringLiteral("{braces},commas"),
                               QStringLiteral("NULL"),
                               QStringLiteral(""),
                               QStringLiteral(" blanks "),
                               QStringLiteral("line\nbreak\ttab"),
                               QStringLiteral("\u0930\u093e\u092e \u0a38\u0a3f\u0a70\u0a18")};
    QList<QVariantList> rows;
    // One row more than there are texts: the seven texts make eight rows, and the last has a null
    // text as its third value.
    for (qsizetype i = 0; i < texts.size() + 1; ++i) {
        // Columns not set below keep a null QString, which must arrive as Null.
        QVariantList row(teachers.columns.size(), QVariant::fromValue(QString()));
        // The ids run from 7 down to 0, so rows stored in the order of their ids would be noticed.
        row[0] = qlonglong(texts.size() - i); // numbers falling, so the order shows
        row[1] = QStringLiteral("SCH");
        row[2] = i < texts.size() ? QVariant(texts.at(i)) : QVariant(QString());
        // Numbers and booleans go into a text column here: row 3 must read back as "3", and the
        // even rows, which hold true, as "1".
        row[3] = i % 2 ? QVariant(int(i)) : QVariant(true);
        rows << row;
    }
    const Result<bool> done = insert->execute(rows, texts.size() + 1);
    ASSERT_OK(done);
    EXPECT_TRUE(*done);
    // One value of another kind is enough for execute to answer false and insert nothing; the rest
    // of this row was accepted above.
    QVariantList otherKind = rows.first();
    otherKind[4] = 2.5;
    const Result<bool> leftToQt = insert->execute({otherKind}, 1);
    ASSERT_OK(leftToQt);
    EXPECT_FALSE(*leftToQt) << "a double is left to Qt's binding";

    QSqlQuery query(connection->database());
    // ctid is a row's physical place, which in a newly filled table follows the order of
    // insertion. Ordering by id would hide a wrong order.
    ASSERT_TRUE(query.exec(
        QStringLiteral("select id, tchname, gender, caste from teachers order by ctid")));
    for (qsizetype i = 0; i < texts.size() + 1; ++i) {
        ASSERT_TRUE(query.next()) << i;
        EXPECT_EQ(query.value(0).toLongLong(), texts.size() - i);
        if (i < texts.size())
            EXPECT_EQ(query.value(1).toString().toStdString(), texts.at(i).toStdString());
        else
            EXPECT_TRUE(query.isNull(1)) << "a null text is a Null";
        EXPECT_EQ(query.value(2).toString(), i % 2 ? QString::number(i) : QStringLiteral("1"));
        EXPECT_TRUE(query.isNull(3));
    }
    EXPECT_FALSE(query.next()) << "the row left to Qt was not inserted";
}

// A store set up by hand with the teacher number as text: the cards would list teachers 1, 10,
// 11, 2. Neither `store init` nor any opening takes it.
TEST_P(StoreDataSource, AColumnHoldingAnotherKindOfValueIsRefusedNamingIt)
{
    ASSERT_OK(store.dropTables());
    const StoreEngine::Type engine = GetParam().backend == StoreBackend::PostgreSql
                                         ? StoreEngine::Type::PostgreSql
                                         : StoreEngine::Type::Sqlite;
    QStringList statements;
    // All the tables are created, and only the first column of teachers differs, so the refusal
    // can have no other cause.
    for (const StoreSchema::Table &table : StoreSchema::tables()) {
        StoreSchema::Table changed = table;
        if (table.name == QStringLiteral("teachers"))
            changed.columns[0].kind = StoreSchema::Kind::Text;
        statements << StoreSchema::createStatements(changed, engine);
    }
    ASSERT_OK(store.exec(statements));
    const QString difference = QStringLiteral("\"teachers\"");
    // The message is matched in two pieces because the type named between the brackets depends on
    // the engine.
    const QString holds = QStringLiteral("its column 1 \"id\" holds text (");
    const QString needs = QStringLiteral(") where the store needs whole numbers");
    const QString refused = store.init().error();
    EXPECT_TRUE(refused.contains(difference) && refused.contains(holds) &&
                refused.contains(needs) && refused.contains(QStringLiteral("Nothing was changed")))
        << refused.toStdString();
    // A reader is held to the same check as a writer: the wrong kind would mislead it just as
    // much.
    for (const LocalStore::Access access :
         {LocalStore::Access::ReadWrite, LocalStore::Access::ReadOnly}) {
        const QString error = LocalStore::open(probeName, store.location(), access).error();
        EXPECT_TRUE(error.contains(difference) && error.contains(holds) && error.contains(needs))
            << error.toStdString();
        EXPECT_FALSE(QSqlDatabase::contains(probeName));
    }
}

// The backend's name becomes the end of each test's name, so a failure shows which database it
// came from.
INSTANTIATE_TEST_SUITE_P(Backends, StoreDataSource, ::testing::ValuesIn(dataSourceBackends),
                         [](const auto &info) { return std::string(info.param.name); });

// The store's password is never the program's: the engine's password file, or the data
// source's own entry, gives it. The second is tried by the program itself, in a process of its
// own: the driver manager keeps what it read of a data source for the rest of a process.
TEST(PostgreSqlStore, TakesItsPasswordFromThePasswordFileOrTheDataSource)
{
    StoreBackendStore store(StoreBackend::PostgreSql);
    if (!store.ready())
        GTEST_SKIP() << store.ready().error().toStdString();
    ASSERT_OK(store.init());
    // This opening must work before the password file is taken away, or the refusal after it would
    // prove nothing.
    const Result<> opened = LocalStore::open(probeName, store.location());
    EXPECT_OK(opened);
    LocalStore::close(probeName);

    const QString noPasswordFile = store.folder() + QStringLiteral("/no-such-file");
    // libpq reads the password file's path from this variable. A path with no file behind it
    // leaves this process without a password.
    qputenv("PGPASSFILE", QFile::encodeName(noPasswordFile));
    const QString refused = LocalStore::open(probeName, store.location()).error();
    EXPECT_TRUE(refused.contains(QStringLiteral("cannot be opened"))) << refused.toStdString();

    // Appending puts the new line into the last section of the file and keeps the entries already
    // there.
    QFile odbcIni(store.folder() + QStringLiteral("/odbc.ini"));
    ASSERT_TRUE(odbcIni.open(QIODevice::Append));
    const QByteArray password =
        qEnvironmentVariable("TAVOVL_STORE_PASSWORD", QStringLiteral("tavostore")).toUtf8();
    odbcIni.write("Password    = " + password + "\n");
    odbcIni.close();
    QProcess program;
    // The environment is read now, after the change above, so the program inherits the missing
    // password file too and can only use the data source's entry.
    program.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    program.start(QStringLiteral(TAVOVL_BINARY), {QStringLiteral("store"), QStringLiteral("init")});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    // The program must find the tables that init made at the start of the test, which shows that
    // it reached the same store and signed in.
    EXPECT_TRUE(program.readAllStandardOutput().contains("already has its tables"));
}

// A store whose server ended the session (restarted, or an administrator ended it) fails the
// next statement with psqlODBC's "internal SAVEPOINT failed" or libpq's words; the message
// says that the connection to the server was lost, the driver's text after it.
TEST(PostgreSqlStore, AStatementAfterTheServerEndedTheSessionSaysTheConnectionWasLost)
{
    StoreBackendStore store(StoreBackend::PostgreSql);
    if (!store.ready())
        GTEST_SKIP() << store.ready().error().toStdString();
    ASSERT_OK(store.init());
    Result<ScopedConnection> writer = LocalStore::openScoped(u"writer", store.location());
    ASSERT_OK(writer);
    QSqlDatabase db = writer->database();
    ASSERT_TRUE(db.transaction());
    // A statement within the transaction, so that the session has work open when the server ends
    // it.
    QSqlQuery(db).exec(QStringLiteral("SELECT count(*) FROM master"));
    // Run from another session, this ends every other session of the same user, the writer's among
    // them. It leaves out its own process, or it would cut off its own answer.
    ASSERT_OK(
        store.exec({QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE "
                                   "usename = current_user AND pid <> pg_backend_pid()")}));
    QSqlQuery insert(db);
    // Prepare may succeed or fail here, as a driver can put off asking the server until exec. A
    // failure must only bring a text with it; the exec below has to fail in either case.
    ASSERT_TRUE(insert.prepare(QStringLiteral("INSERT INTO master (schcode) VALUES (?)")) ||
                !insert.lastError().text().isEmpty());
    insert.addBindValue(QStringLiteral("01010100101"));
    ASSERT_FALSE(insert.exec());
    const QString text = StoreErrorText::describe(db, insert.lastError().text());
    EXPECT_TRUE(text.startsWith(QStringLiteral("The local store ODBC data source \"TAVOVL\" lost "
                                               "its connection to the database server")))
        << text.toStdString();
    // The driver's own words must survive in the message, as they are the only detail of what
    // happened.
    EXPECT_TRUE(text.contains(insert.lastError().text().trimmed())) << text.toStdString();
    // The result is not looked at: the server dropped the transaction when it ended the session.
    db.rollback();
}

} // namespace
