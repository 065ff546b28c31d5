#include "tests/app/BareMachine.h"
#include "tests/reportcard/CardFixture.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/TempStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The commands that only read the store, each given the store and an output in another folder.
struct Reader
{
    const char *name;
    QStringList (*arguments)(const QString &store, const QString &outputFolder);
};

void PrintTo(const Reader &reader, std::ostream *out)
{
    *out << reader.name;
}

const Reader readers[] = {
    {"Export",
     [](const QString &store, const QString &folder) {
         return QStringList{"export", "--store", store, "--output", folder + "/out.xlsx"};
     }},
    {"ReportCard",
     [](const QString &store, const QString &folder) {
         return QStringList{"report-card", "--store",           store, "--school", "A0000000001",
                            "--output",    folder + "/card.pdf"};
     }},
    {"ReportCards",
     [](const QString &store, const QString &folder) {
         return QStringList{"report-cards",        "--store", store, "--output",
                            folder + "/cards.pdf", "--quiet"};
     }},
};

// A store in rollback-journal mode, as another program may keep it.
Result<> useRollbackJournal(const QString &path)
{
    const auto switched = [&]() -> Result<> {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "journal");
        db.setDatabaseName(path);
        if (!db.open())
            return Failure{path + QStringLiteral(": ") + db.lastError().text()};
        QSqlQuery query(db);
        const QString statement = QStringLiteral("PRAGMA journal_mode=DELETE");
        if (!query.exec(statement) || !query.next())
            return Failure{statement + QStringLiteral(": ") + query.lastError().text()};
        if (query.value(0).toString() != QStringLiteral("delete"))
            return Failure{statement + QStringLiteral(" left the journal mode ") +
                           query.value(0).toString()};
        return success();
    };
    const Result<> done = switched();
    QSqlDatabase::removeDatabase(QStringLiteral("journal"));
    return done;
}

QByteArray digestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class StoreReaders : public ::testing::TestWithParam<Reader>
{
protected:
    void SetUp() override
    {
        ASSERT_OK(store.exec(
            {CardFixture::insert(QStringLiteral("master"),
                                 CardFixture::school(QStringLiteral("A0000000001"))),
             CardFixture::insert(QStringLiteral("enrolment"),
                                 CardFixture::enrolment(QStringLiteral("A0000000001")))}));
    }
    QStringList storeFolder() const
    {
        return QDir(QFileInfo(store.path()).absolutePath())
            .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    }

    TempStore store;
    QTemporaryDir output;
};

TEST_P(StoreReaders, ChangeNothingInTheStoreNotEvenItsJournalMode)
{
    ASSERT_OK(useRollbackJournal(store.path()));
    const QByteArray before = digestOf(store.path());
    const CommandRun run = tavovl(GetParam().arguments(store.path(), output.path()));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(digestOf(store.path()), before) << "the store file is as it was";
    EXPECT_EQ(storeFolder(), QStringList{QFileInfo(store.path()).fileName()})
        << "no journal, no WAL and no shared-memory file is left beside it";
}

// Run as a user who may not write to the store's folder (root may write anywhere, so root runs
// the command as nobody), in either journal mode the store may be in.
TEST_P(StoreReaders, ReadAStoreInAFolderNoOneMayWriteTo)
{
    const bool root = ::geteuid() == 0;
    const QString folder = QFileInfo(store.path()).absolutePath();
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), root ? 0755 : 0555), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(output.path()).constData(), 0777), 0);
    for (const bool wal : {true, false}) {
        if (!wal) {
            ASSERT_OK(useRollbackJournal(store.path()));
        }
        QStringList arguments = GetParam().arguments(store.path(), output.path());
        if (root)
            arguments = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups",
                                    QStringLiteral(TAVOVL_BINARY)} +
                        arguments;
        const CommandRun run = root
                                   ? runProgram(QStringLiteral("setpriv"), arguments, bareMachine())
                                   : tavovl(arguments);
        EXPECT_EQ(run.exitCode, 0)
            << (wal ? "WAL: " : "rollback journal: ") << run.err.toStdString();
        EXPECT_EQ(storeFolder(), QStringList{QFileInfo(store.path()).fileName()});
    }
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

INSTANTIATE_TEST_SUITE_P(Commands, StoreReaders, ::testing::ValuesIn(readers),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
