/*
 * Feeds the same rows to two tables declared alike, one through a prepared QSqlQuery and one
 * through SqliteStatement, and compares what SQLite then reports for the cells. The fixture gives
 * each test a fresh database file and connection, and both tests use the same insert of two rows a
 * statement. The second test takes the other outcomes of execute: false for a value of a kind it
 * does not handle, an error for a statement SQLite refuses.
 */
#include "store/SqliteStatement.h"
#include "tests/support/ResultAssertions.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// An insert run straight through SQLite stores what Qt's SQLite driver stores for the same
// values: the same storage class and the same value, Nulls and empty texts kept apart.
namespace {

class SqliteStatementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("direct"));
        m_db.setDatabaseName(m_folder.filePath(QStringLiteral("store.sqlite")));
        ASSERT_TRUE(m_db.open());
        QSqlQuery query(m_db);
        // Columns a and b have no declared type, so SQLite keeps the storage class each value was
        // bound with. Column c turns numbers into text, and d refuses Nulls.
        for (const char *table : {"byQt", "direct"})
            ASSERT_TRUE(query.exec(QStringLiteral("create table %1 (a, b, c text, d integer "
                                                  "not null)")
                                       .arg(QLatin1StringView(table))));
    }
    void TearDown() override
    {
        m_db.close();
        // The member's handle is let go first: Qt warns about a connection removed while a handle
        // still refers to it.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("direct"));
    }

    QStringList cells(const char *table) const
    {
        QSqlQuery query(m_db);
        // quote() writes a Null as NULL and an empty text as '', which toString() alone would make
        // equal.
        query.exec(QStringLiteral("select typeof(a), quote(a), typeof(b), quote(b), typeof(c), "
                                  "quote(c), quote(d) from %1 order by rowid")
                       .arg(QLatin1StringView(table)));
        QStringList cells;
        while (query.next()) {
            for (int i = 0; i < 7; ++i)
                cells << query.value(i).toString();
        }
        return cells;
    }

    QTemporaryDir m_folder;
    QSqlDatabase m_db;
};

const char *const insertText = "insert into %1 (a, b, c, d) values (?, ?, ?, ?), (?, ?, ?, ?)";

TEST_F(SqliteStatementTest, StoresWhatQtStores)
{
    const QList<QVariantList> rows = {
        {QVariant(), QString(), QString(u""_qs), QVariant::fromValue<qint64>(1)},
        {QString(u"Ram \u0A2A\u0A70\U0001F600 'x' "_qs), QVariant::fromValue<qint64>(1LL << 40),
         QVariant(QMetaType::fromType<int>()), 7},
        {true, 2.5, QVariant(uint(4000000000u)), QVariant::fromValue<qint64>(-3)},
        {QVariant(QMetaType::fromType<QString>()), -0.0, QStringLiteral("0012"), 0},
    };
    QSqlQuery byQt(m_db);
    ASSERT_TRUE(byQt.prepare(QString::fromLatin1(insertText).arg(u"byQt")));
    auto direct = SqliteStatement::prepare(m_db, QString::fromLatin1(insertText).arg(u"direct"));
    ASSERT_TRUE(direct);
    // The position starts again at 0 for each statement and runs to 7 across both rows.
    for (qsizetype first = 0; first < rows.size(); first += 2) {
        int position = 0;
        for (qsizetype r = first; r < first + 2; ++r) {
            for (const QVariant &value : rows.at(r))
                byQt.bindValue(position++, value);
        }
        ASSERT_TRUE(byQt.exec());
        // The list may be longer than the count: the first call passes four rows and must store
        // only two.
        const Result<bool> ran = direct->execute(rows.mid(first), 2);
        ASSERT_OK(ran);
        EXPECT_TRUE(*ran);
    }
    EXPECT_EQ(cells("direct").join(u'|').toStdString(), cells("byQt").join(u'|').toStdString());
}

TEST_F(SqliteStatementTest, LeavesOtherKindsToQtAndSaysWhatSqliteRefused)
{
    auto direct = SqliteStatement::prepare(m_db, QString::fromLatin1(insertText).arg(u"direct"));
    ASSERT_TRUE(direct);
    const QVariantList plain = {1, 2, 3, 4};
    const Result<bool> dated = direct->execute({plain, {QDate(2012, 4, 1), 2, 3, 4}}, 2);
    ASSERT_OK(dated);
    EXPECT_FALSE(*dated);
    // The Null in d fails the whole statement, so the plain row before it is not kept either.
    const Result<bool> refused = direct->execute({plain, {1, 2, 3, QVariant()}}, 2);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().indexOf(u"NOT NULL"), -1) << refused.error().toStdString();
    EXPECT_TRUE(cells("direct").isEmpty());
    EXPECT_FALSE(SqliteStatement::prepare(m_db, QStringLiteral("insert into nowhere values (1)")));
}

} // namespace
