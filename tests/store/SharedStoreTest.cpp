#include "export/SpreadsheetExport.h"
#include "reportcard/ReportCardBatch.h"
#include "reportcard/ReportCardCommand.h"
#include "reportcard/ReportCardQueries.h"
#include "reportcard/ui/ReportCardSelectionScreen.h"
#include "source/LogonState.h"
#include "store/LocalStore.h"
#include "tests/export/SheetContents.h"
#include "tests/reportcard/ListChoice.h"
#include "tests/support/FindControl.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PdfText.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/StandIn.h"
#include "tests/support/StoreBackendStore.h"
#include "tests/support/TempStore.h"
#include "tests/support/Watchdog.h"
#include "tests/transfer/TransferFixture.h"
#include "transfer/TransferObserver.h"
#include "transfer/TransferRun.h"
#include "transfer/ui/TransferScreen.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>

using namespace ListChoice;

namespace {

// A transfer on a thread of its own, as another operator's machine runs it, with its own
// connections. It can be held after a given school has been read: its transaction is then open,
// the store taken, the old rows deleted and some new ones written but not committed.
class BackgroundTransfer : private TransferObserver
{
public:
    BackgroundTransfer(QString connectionString, StoreLocation store, qint64 holdAfter = 0)
        : m_connectionString(std::move(connectionString)), m_store(std::move(store)),
          m_holdAfter(holdAfter)
    {
    }
    // A run that does not end once released (a test that failed while it waited for the store,
    // say) ends the test process with a message rather than hold it until ctest's limit.
    ~BackgroundTransfer()
    {
        release();
        if (!m_thread)
            return;
        const Watchdog watchdog(std::chrono::seconds(60), "a background transfer released");
        m_thread->wait();
    }

    void start()
    {
        m_thread.reset(QThread::create([this] { m_result = run(); }));
        m_thread->start();
    }
    bool waitUntilHeld() { return m_held.tryAcquire(1, 30000); }
    void release() { m_release.release(100); }
    bool waitUntilWaitingForTheStore()
    {
        return QTest::qWaitFor([this] { return m_waiting.load(); }, 30000);
    }
    Result<TransferRun::Ended> finish()
    {
        EXPECT_TRUE(m_thread->wait(60000));
        return m_result;
    }

private:
    Result<TransferRun::Ended> run()
    {
        TransferRun transfer(StandIn::address(m_connectionString), m_store);
        transfer.setSourceConnections(2);
        transfer.setProgressHandler([this](const TransferProgress &progress) {
            if (progress.phase == TransferProgress::Phase::WaitingForStore)
                m_waiting = true;
        });
        transfer.setObserver(this);
        return transfer.run();
    }

    // On the transfer's thread, which is held here.
    void schoolRead(qint64 school) override
    {
        if (school != m_holdAfter)
            return;
        m_held.release();
        m_release.acquire();
    }

    QString m_connectionString;
    StoreLocation m_store;
    qint64 m_holdAfter;
    std::unique_ptr<QThread> m_thread;
    QSemaphore m_held;
    QSemaphore m_release;
    std::atomic<bool> m_waiting = false;
    Result<TransferRun::Ended> m_result = Failure{QStringLiteral("not run")};
};

// Where two lists of lines part, for a readable failure; empty when they are the same.
std::string firstDifference(const QStringList &got, const QStringList &want)
{
    for (qsizetype i = 0; i < qMax(got.size(), want.size()); ++i) {
        const QString a = got.value(i, QStringLiteral("<none>"));
        const QString b = want.value(i, QStringLiteral("<none>"));
        if (a != b)
            return QStringLiteral("line %1: got \"%2\", want \"%3\"")
                .arg(i)
                .arg(a, b)
                .toStdString();
    }
    return std::string();
}

Result<TransferRun::Ended> transferInto(const StoreLocation &store, const QString &connectionString)
{
    BackgroundTransfer transfer(connectionString, store);
    transfer.start();
    return transfer.finish();
}

QString fixtureSource()
{
    return StandIn::connectionString();
}

QString generatedSource()
{
    return StandIn::connectionStringOf(QStringLiteral("gen"));
}

// What the selection screen shows of a store, and the Print All of its first block (and, when
// the block has one, its first management), written to pdf.
struct ScreenView
{
    QStringList blocks;
    QStringList managements;
    QStringList schools;
    QStringList printAllPages;
};

ScreenView lookAt(const StoreLocation &store, const QString &pdf)
{
    // The screen is not given a store, so the location is switched for its lifetime and put back
    // at the end.
    const StoreLocation previous = StoreLocation::current();
    StoreLocation::setCurrent(store);
    MessageRecorder messages;
    ScreenView view;
    {
        ReportCardSelectionScreen screen;
        screen.show();
        view.blocks = entries(list(&screen, "cmb_peblk"));
        // Entry 0 is passed over, so a list needs at least two entries before there is something
        // to choose. Each list is read after the choice in the one before it, which decides what
        // it offers.
        if (view.blocks.size() > 1) {
            choose(list(&screen, "cmb_peblk"), view.blocks.at(1));
            view.managements = entries(list(&screen, "cmb_mgt"));
            if (view.managements.size() > 1)
                choose(list(&screen, "cmb_mgt"), view.managements.at(1));
            view.schools = entries(list(&screen, "cmb_schools"));
            screen.printAllToPdf(pdf);
            // Print All goes on after the call returns and needs the event loop, which qWaitFor
            // runs; the PDF is read only when no run is left.
            EXPECT_TRUE(QTest::qWaitFor([&screen] { return !screen.printAllRun(); }, 60000));
            view.printAllPages = PdfText::pages(pdf);
        }
        screen.close();
    }
    // Objects handed to deleteLater are deleted here, as no event loop is running that would do
    // it, and while the store looked at is still the current one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    StoreLocation::setCurrent(previous);
    return view;
}

// The report-card command's PDF of one school, as text.
QStringList reportCardOf(const StoreLocation &store, const QString &school, const QString &pdf)
{
    QStringList arguments{"tavovl", "report-card", "--school", school, "--output", pdf};
    // Only an SQLite store is named on the command line; for another kind the command gets no
    // --store and has to find the store by itself.
    if (store.kind == StoreLocation::Kind::SqliteFile)
        arguments << QStringLiteral("--store") << store.path;
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_EQ(runReportCardCommand(arguments), 0);
    return PdfText::pages(pdf);
}

// The first school code of a store with the most teachers: a card with teacher pages.
Result<QString> schoolWithMostTeachers(const StoreLocation &store)
{
    return LocalStore::openScoped(u"mostTeachers", store)
        .and_then([](const ScopedConnection &connection) -> Result<QString> {
            QSqlQuery query(connection.database());
            const QString statement = QStringLiteral("select schcode from teachers group by "
                                                     "schcode order by count(*) desc, schcode");
            if (!query.exec(statement))
                return Failure{statement + QStringLiteral(": ") + query.lastError().text()};
            if (!query.next())
                return Failure{QStringLiteral("the store has no teachers")};
            return query.value(0).toString();
        });
}

// The sheet as the export writes it: the header row, then one line a school row with its
// cells (column, type, value). The export's statement has no ordering, so the rows are sorted:
// an engine may return them in any order.
QStringList exportOf(const StoreLocation &store, const QString &xlsx)
{
    const StoreLocation previous = StoreLocation::current();
    StoreLocation::setCurrent(store);
    const Result<qint64> written = SpreadsheetExport::writeFromLocalStore(xlsx);
    StoreLocation::setCurrent(previous);
    EXPECT_OK(written);
    const Result<SheetContents> read = SheetContents::read(xlsx);
    EXPECT_OK(read);
    if (!read)
        return {};
    const SheetContents &sheet = *read;
    static const QRegularExpression reference(QStringLiteral("^([A-Z]+)(\\d+)$"));
    QMap<int, QStringList> rows;
    for (auto cell = sheet.cells().begin(); cell != sheet.cells().end(); ++cell) {
        const QRegularExpressionMatch match = reference.match(cell.key());
        rows[match.captured(2).toInt()]
            << match.captured(1) + u' ' + cell->type + u' ' + cell->value;
    }
    QStringList lines;
    for (const QStringList &cells : std::as_const(rows))
        lines << cells.join(u'|');
    if (!lines.isEmpty())
        std::sort(lines.begin() + 1, lines.end());
    return lines;
}

class StoreBackends : public ::testing::TestWithParam<StoreBackendCase>
{
protected:
    void SetUp() override
    {
        if (StandIn::dir().isEmpty())
            GTEST_SKIP() << "no source stand-in (TAVOVL_STANDIN_DIR)";
        if (!store.ready())
            GTEST_SKIP() << store.ready().error().toStdString();
        if (!PdfText::available())
            GTEST_SKIP() << "poppler-utils is not installed";
        ASSERT_OK(store.init());
    }
    void TearDown() override
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString file(const QString &name) const { return files.filePath(name); }

    // GoogleTest makes a new fixture object for each test, so the folder and both stores are never
    // carried over from one test to the next.
    QTemporaryDir files;
    TempStore reference;
    StoreBackendStore store{GetParam().backend};
};

// The stores compare cell by cell, the workbook's sheet as written, and the cards as the
// PDFs' text.
TEST_P(StoreBackends, GiveWhatTheSqliteFileGives)
{
    const struct
    {
        const char *name;
        QString source;
    } transfers[] = {{"fixture", fixtureSource()}, {"generated schools", generatedSource()}};
    for (const auto &transfer : transfers) {
        const Result<TransferRun::Ended> expected =
            transferInto(reference.location(), transfer.source);
        ASSERT_OK(TransferFixture::committed(expected));
        const Result<TransferRun::Ended> result = transferInto(store.location(), transfer.source);
        ASSERT_OK(TransferFixture::committed(result));
        EXPECT_EQ(result->schools, expected->schools) << transfer.name;
        EXPECT_EQ(result->teachers, expected->teachers) << transfer.name;
        const Result<QString> want = TransferFixture::dump(reference.location());
        ASSERT_OK(want);
        ASSERT_GT(want->size(), 1000) << transfer.name;
        EXPECT_OK_EQ(TransferFixture::dump(store.location()), *want) << transfer.name;
    }

    const QStringList sheet = exportOf(reference.location(), file("reference.xlsx"));
    EXPECT_GT(sheet.size(), 100);
    EXPECT_EQ(firstDifference(exportOf(store.location(), file("store.xlsx")), sheet), "");

    const Result<QString> mostTeachers = schoolWithMostTeachers(reference.location());
    ASSERT_OK(mostTeachers);
    const QString school = *mostTeachers;
    const QStringList card = reportCardOf(reference.location(), school, file("reference.pdf"));
    EXPECT_GT(card.size(), 1) << "a school page and teacher pages";
    EXPECT_EQ(firstDifference(reportCardOf(store.location(), school, file("store.pdf")), card), "");

    const ScreenView want = lookAt(reference.location(), file("reference-all.pdf"));
    ASSERT_GT(want.blocks.size(), 2);
    ASSERT_GT(want.printAllPages.size(), 1);
    const ScreenView got = lookAt(store.location(), file("store-all.pdf"));
    EXPECT_EQ(firstDifference(got.blocks, want.blocks), "") << "blocks";
    EXPECT_EQ(firstDifference(got.managements, want.managements), "") << "managements";
    EXPECT_EQ(firstDifference(got.schools, want.schools), "") << "schools";
    EXPECT_EQ(firstDifference(got.printAllPages, want.printAllPages), "") << "printAllPages";
}

// One run of each test for every entry of allStoreBackends, with the backend's name as the last
// part of the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, StoreBackends, ::testing::ValuesIn(allStoreBackends),
                         [](const auto &info) { return std::string(info.param.name); });

// Several operators on one PostgreSQL store.
class SharedPostgreSqlStore : public StoreBackends
{
};

TEST_P(SharedPostgreSqlStore, TwoTransfersAtOnceTakeTurns)
{
    // The first holds the store part-way; the second waits, saying so, and writes after it.
    BackgroundTransfer first(generatedSource(), store.location(), 3);
    first.start();
    ASSERT_TRUE(first.waitUntilHeld());
    BackgroundTransfer second(fixtureSource(), store.location());
    second.start();
    EXPECT_TRUE(second.waitUntilWaitingForTheStore());
    first.release();
    EXPECT_OK(TransferFixture::committed(first.finish()));
    EXPECT_OK(TransferFixture::committed(second.finish()));

    // What one transfer of the second's source gives: every school once.
    ASSERT_OK(TransferFixture::committed(transferInto(reference.location(), fixtureSource())));
    const Result<QString> want = TransferFixture::dump(reference.location());
    ASSERT_OK(want);
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), *want);
}

TEST_P(SharedPostgreSqlStore, TheTransferScreenSaysItWaitsAndItsCancelLeavesBothStores)
{
    ASSERT_OK(TransferFixture::committed(transferInto(store.location(), fixtureSource())));
    BackgroundTransfer first(generatedSource(), store.location(), 3);
    first.start();
    ASSERT_TRUE(first.waitUntilHeld());

    MessageRecorder messages;
    LogonState::current().setLogon(QStringLiteral("tavo"), QString(), QString());
    LogonState::current().setSourceAddress(StandIn::address(fixtureSource()));
    {
        TransferScreen screen;
        screen.show();
        findControl<QPushButton>(&screen, "Command1")->click();
        const auto *progress = findControl<QLabel>(&screen, "lblProgress");
        EXPECT_TRUE(QTest::qWaitFor(
            [progress] { return progress->text().contains(QStringLiteral("waiting for it")); },
            30000))
            << progress->text().toStdString();
        // The server says which session holds the store, and since when.
        EXPECT_TRUE(progress->text().contains(QRegularExpression(QStringLiteral(
            "^Another transfer is writing the local store \\(a session on the store server's "
            "own socket, since [0-9]{2}:[0-9]{2}:[0-9]{2}\\); waiting for it to end\\.\\.\\.$"))))
            << progress->text().toStdString();
        findControl<QPushButton>(&screen, "cmdCancel")->click();
        EXPECT_TRUE(QTest::qWaitFor(
            [&screen] { return findControl<QPushButton>(&screen, "Command1")->isEnabled(); },
            30000));
        EXPECT_TRUE(messages.last().text.contains(QStringLiteral("cancelled")))
            << messages.last().text.toStdString();
    }
    LogonState::current().setSourceAddress({});

    // The first goes on to its end; the store holds its schools, once.
    first.release();
    ASSERT_OK(TransferFixture::committed(first.finish()));
    ASSERT_OK(TransferFixture::committed(transferInto(reference.location(), generatedSource())));
    const Result<QString> want = TransferFixture::dump(reference.location());
    ASSERT_OK(want);
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), *want);
}

TEST_P(SharedPostgreSqlStore, ReadersSeeThePreviousContentUntilTheTransferCommits)
{
    ASSERT_OK(TransferFixture::committed(transferInto(store.location(), fixtureSource())));
    const ScreenView before = lookAt(store.location(), file("before.pdf"));
    ASSERT_GT(before.printAllPages.size(), 1);

    // Print All while another machine's transfer has emptied the tables and is refilling them.
    {
        BackgroundTransfer transfer(generatedSource(), store.location(), 20);
        transfer.start();
        ASSERT_TRUE(transfer.waitUntilHeld());
        const ScreenView during = lookAt(store.location(), file("during.pdf"));
        EXPECT_EQ(firstDifference(during.schools, before.schools), "");
        EXPECT_EQ(firstDifference(during.printAllPages, before.printAllPages), "");
        transfer.release();
        ASSERT_OK(TransferFixture::committed(transfer.finish()));
    }

    // A batch of cards reads one moment: a transfer that commits after its first card changes
    // none of the others.
    ASSERT_OK(TransferFixture::committed(transferInto(store.location(), fixtureSource())));
    Result<ScopedConnection> reader =
        LocalStore::openScoped(u"batchReader", store.location(), LocalStore::Access::ReadOnly);
    ASSERT_OK(reader);
    const Result<QStringList> codes =
        ReportCardQueries::schoolCodes(reader->name(), ReportCardQueries::SchoolFilter{});
    ASSERT_TRUE(codes && codes->size() > 2);
    const auto printAll = [&](const QString &pdf, const std::function<void()> &afterFirstCard) {
        ReportCardBatch batch(reader->name(), *codes);
        ASSERT_TRUE(batch.startPdf(pdf));
        while (!batch.atEnd()) {
            const Result<> painted = batch.renderNext();
            ASSERT_OK(painted);
            if (batch.done() == 1 && afterFirstCard)
                afterFirstCard();
        }
        ASSERT_TRUE(batch.finish());
    };
    printAll(file("one-moment-expected.pdf"), {});
    printAll(file("one-moment.pdf"), [&] {
        EXPECT_OK(TransferFixture::committed(transferInto(store.location(), generatedSource())));
    });
    EXPECT_EQ(firstDifference(PdfText::pages(file("one-moment.pdf")),
                              PdfText::pages(file("one-moment-expected.pdf"))),
              "");
}

// A user of the shared store who may not insert teachers: the transfer is refused before the
// source is read (the "closed" source would fail it for want of schools).
TEST_P(SharedPostgreSqlStore, AUserWithoutRightsOnTheStoreIsRefusedBeforeTheSourceIsRead)
{
    ASSERT_OK(store.exec(TransferFixture::previousContent()));
    ASSERT_OK(store.exec({QStringLiteral("REVOKE INSERT ON teachers FROM CURRENT_USER")}));
    const Result<TransferRun::Ended> result =
        transferInto(store.location(), StandIn::connectionStringOf(QStringLiteral("closed")));
    ASSERT_OK(store.exec({QStringLiteral("GRANT INSERT ON teachers TO CURRENT_USER")}));
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().startsWith(
        QStringLiteral("The local store ODBC data source \"TAVOVL\" cannot be written: its user "
                       "may not change the table teachers. Nothing was read from the source.\n")))
        << result.error().toStdString();
    const Result<QString> after = TransferFixture::dump(store.location());
    ASSERT_OK(after);
    EXPECT_EQ(after->count(QStringLiteral("OLD00000001")), 3);
}

// The class takes its setup and its skips from StoreBackends but has its own list of backends,
// which keeps these tests to PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Backends, SharedPostgreSqlStore,
                         ::testing::Values(StoreBackendCase{"postgresql",
                                                            StoreBackend::PostgreSql}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
