#include "browser/ui/SchemaBrowserWindow.h"
#include "browser/ObjectRowsModel.h"
#include "database/ConnectionNames.h"
#include "source/SourceDatabase.h"
#include "tests/browser/StandinSource.h"
#include "tests/support/FindControl.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ResultAssertions.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QSqlDatabase>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A table of the test's own, larger than the first batch of rows the grid reads.
const QString rowsTable = StandinSource::uniqueName(QStringLiteral("browser_rows"));
constexpr int rowsInTable = 3000; // more than the first batch and two later ones

QString cell(const QAbstractItemModel *model, int row, int column)
{
    return model->data(model->index(row, column)).toString();
}

QStringList headers(const QAbstractItemModel *model)
{
    QStringList result;
    for (int column = 0; column < model->columnCount(); ++column)
        result << model->headerData(column, Qt::Horizontal).toString();
    return result;
}

void fetchAll(QAbstractItemModel *model)
{
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
}

bool sourceConnectionsOpen()
{
    for (const QString &name : QSqlDatabase::connectionNames()) {
        if (name.startsWith(ConnectionNames::loggedOnSource))
            return true;
    }
    return false;
}

class Browser : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!StandinSource::available())
            return;
        ASSERT_OK(StandinSource::exec(
            {QStringLiteral("drop table if exists %1").arg(rowsTable),
             QStringLiteral("create table %1 as select g as id, md5(g::text) as txt "
                            "from generate_series(1, %2) g")
                 .arg(rowsTable)
                 .arg(rowsInTable)}));
    }
    static void TearDownTestSuite()
    {
        if (StandinSource::available()) {
            ASSERT_OK(
                StandinSource::exec({QStringLiteral("drop table if exists %1").arg(rowsTable)}));
        }
    }
    void SetUp() override
    {
        const Result<> available = StandinSource::available();
        if (!available)
            GTEST_SKIP() << available.error().toStdString();
        ASSERT_OK(StandinSource::openSource());
    }
    void TearDown() override
    {
        view.reset();
        SourceDatabase::close(ConnectionNames::loggedOnSource);
    }

    SchemaBrowserWindow *open()
    {
        view = std::make_unique<SchemaBrowserWindow>();
        view->resize(1000, 600);
        view->show();
        return view.get();
    }
    // Clicks the leaf with that key; fails the test when the tree has none.
    void click(const QString &key)
    {
        QTreeWidgetItem *node = view->node(key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        view->showObject(node);
    }
    QAbstractItemModel *grid() const { return control<QTableView>("fg")->model(); }
    // The window's control of that object name.
    template <typename W> W *control(const char *name) const
    {
        return findControl<W>(view.get(), name);
    }

    MessageRecorder messages;
    std::unique_ptr<SchemaBrowserWindow> view;
};

TEST_F(Browser, TreeShowsTheUsersObjectsUnderTheRoot)
{
    open();
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("TAVO"));
    ASSERT_EQ(control<QTreeWidget>("tv")->topLevelItemCount(), 1);
    QTreeWidgetItem *root = control<QTreeWidget>("tv")->topLevelItem(0);
    EXPECT_EQ(SchemaBrowserWindow::keyOf(root), QStringLiteral("ORACLE"));
    EXPECT_EQ(root->text(0), QStringLiteral("tavo"));
    EXPECT_TRUE(root->isExpanded());
    ASSERT_EQ(root->childCount(), 3);

    struct Group
    {
        const char *key;
        const char *prefix;
        QStringList leaves;
    };
    const Group groups[] = {
        {"Table", "TT", {"zodez_master", "zodez_inspection", "odd \"name\" table", rowsTable}},
        {"View", "VV", {"school_overview", "all_source"}},
        {"Procedure", "PP", {"close_school", "reset_school_grants", "school_level"}},
    };
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem *group = root->child(i);
        EXPECT_EQ(SchemaBrowserWindow::keyOf(group), QLatin1StringView(groups[i].key));
        EXPECT_EQ(group->text(0), QLatin1StringView(groups[i].key));
        EXPECT_FALSE(group->isExpanded());
        QStringList texts;
        for (int leaf = 0; leaf < group->childCount(); ++leaf) {
            const QString text = group->child(leaf)->text(0);
            texts << text;
            EXPECT_EQ(SchemaBrowserWindow::keyOf(group->child(leaf)),
                      QLatin1StringView(groups[i].prefix) + text);
        }
        for (const QString &leaf : groups[i].leaves)
            EXPECT_TRUE(texts.contains(leaf)) << groups[i].key << ": " << leaf.toStdString();
    }
}

TEST_F(Browser, TableOrViewShowsItsRowsNameAndCount)
{
    struct Case
    {
        QString key;
        QString name;
        QStringList headers; // the first ones
        int rows;            // -1: any, as the count says
    };
    const Case cases[] = {
        {"TTzodez_inspection", "zodez_inspection", {"schcd", "visit_date", "remarks"}, 0},
        {"TTodd \"name\" table", "odd \"name\" table", {"id", "label"}, 3},
        {"VVschool_overview", "school_overview", {"schcd", "schname"}, -1},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        click(c.key);
        EXPECT_TRUE(messages.shown().isEmpty()) << messages.last().text.toStdString();
        EXPECT_EQ(control<QLabel>("lblName")->text(), QStringLiteral("Table Name : ") + c.name);
        fetchAll(grid());
        const int rows = c.rows < 0 ? grid()->rowCount() : c.rows;
        EXPECT_EQ(grid()->rowCount(), rows);
        EXPECT_EQ(control<QLabel>("lblRecords")->text(),
                  QStringLiteral("Total Records : %1").arg(rows));
        EXPECT_EQ(headers(grid()).mid(0, c.headers.size()), c.headers);
    }
    EXPECT_GT(grid()->rowCount(), 0) << "the fixture's schools show in the view";

    click(QStringLiteral("TTodd \"name\" table"));
    const QStringList labels = {cell(grid(), 0, 1), cell(grid(), 1, 1), cell(grid(), 2, 1)};
    EXPECT_EQ(labels, QStringList({"first", "it's the second", "the \"third\""}));
    EXPECT_EQ(cell(grid(), 1, 0), QStringLiteral("2"));
    EXPECT_TRUE(grid()->headerData(0, Qt::Vertical).toString().isEmpty());
}

TEST_F(Browser, ProcedureShowsItsSourceLinesAndEmptiesTheLabels)
{
    open();
    click(QStringLiteral("TTodd \"name\" table"));
    click(QStringLiteral("PPclose_school"));
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.last().text.toStdString();
    EXPECT_TRUE(control<QLabel>("lblName")->text().isEmpty());
    EXPECT_TRUE(control<QLabel>("lblRecords")->text().isEmpty());
    EXPECT_EQ(headers(grid()), QStringList({"text"}));
    QStringList lines;
    for (int row = 0; row < grid()->rowCount(); ++row)
        lines << cell(grid(), row, 0);
    const QStringList expected = {
        "BEGIN",
        "    UPDATE zodez_master",
        "       SET schstatus = 1",
        "     WHERE schcd = p_schcd;",
        "    IF NOT FOUND THEN",
        "        RAISE EXCEPTION 'no school %', p_schcd;",
        "    END IF;",
        "END",
    };
    EXPECT_EQ(lines, expected);
    // Source lines keep their indentation: a fixed-width font, tabs to stops of eight columns;
    // the headers keep the grid's font, and a table's rows go back to it.
    auto *view = control<QTableView>("fg");
    EXPECT_TRUE(QFontInfo(view->font()).fixedPitch());
    EXPECT_FALSE(QFontInfo(view->horizontalHeader()->font()).fixedPitch());
    auto *lineDelegate = qobject_cast<QStyledItemDelegate *>(view->itemDelegate());
    ASSERT_TRUE(lineDelegate);
    EXPECT_EQ(lineDelegate->displayText(QStringLiteral("\tIF x\tTHEN\n"), QLocale()),
              QStringLiteral("        IF x    THEN"));
    click(QStringLiteral("TTodd \"name\" table"));
    EXPECT_FALSE(QFontInfo(view->font()).fixedPitch());
    click(QStringLiteral("PPclose_school"));

    // A function is listed among the procedures but has no PROCEDURE lines.
    click(QStringLiteral("PPschool_level"));
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(headers(grid()), QStringList({"text"}));
    EXPECT_EQ(grid()->rowCount(), 0);
}

TEST_F(Browser, ProcedureNameIsTrimmedAndBound)
{
    ObjectViewer viewer(ConnectionNames::loggedOnSource);
    const Result<ObjectViewer::Shown> padded =
        viewer.showProcedure(QStringLiteral("tavo"), QStringLiteral("  close_school "));
    ASSERT_OK(padded);
    EXPECT_EQ(padded->rows->rowCount(), 8);
    const Result<ObjectViewer::Shown> quoted =
        viewer.showProcedure(QStringLiteral("tavo"), QStringLiteral("x' or '1'='1"));
    ASSERT_OK(quoted);
    EXPECT_EQ(quoted->rows->rowCount(), 0);
}

TEST_F(Browser, RootAndGroupsChangeNothing)
{
    open();
    click(QStringLiteral("TTodd \"name\" table"));
    const QAbstractItemModel *shown = grid();
    for (const char *key : {"ORACLE", "Table", "View", "Procedure"}) {
        click(QString::fromLatin1(key));
        EXPECT_EQ(grid(), shown) << key;
        EXPECT_EQ(grid()->rowCount(), 3) << key;
        EXPECT_EQ(control<QLabel>("lblName")->text(),
                  QStringLiteral("Table Name : odd \"name\" table"));
        EXPECT_EQ(control<QLabel>("lblRecords")->text(), QStringLiteral("Total Records : 3"));
    }
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(Browser, LargeTableShowsItsFirstRowsAndTheRestOnDemand)
{
    open();
    click(QStringLiteral("TT") + rowsTable);
    EXPECT_EQ(control<QLabel>("lblRecords")->text(),
              QStringLiteral("Total Records : %1").arg(rowsInTable));
    EXPECT_EQ(grid()->rowCount(), ObjectRowsModel::firstBatch);
    EXPECT_TRUE(grid()->canFetchMore(QModelIndex()));
    fetchAll(grid());
    ASSERT_EQ(grid()->rowCount(), rowsInTable);
    QSet<int> ids;
    for (int row = 0; row < rowsInTable; ++row)
        ids.insert(cell(grid(), row, 0).toInt());
    EXPECT_EQ(ids.size(), rowsInTable);
    EXPECT_TRUE(ids.contains(1) && ids.contains(rowsInTable));
}

TEST_F(Browser, DroppedTableIsAnErrorAndTheGridStaysAsItWas)
{
    const QString dropped = StandinSource::uniqueName(QStringLiteral("browser_dropped"));
    ASSERT_OK(StandinSource::exec({QStringLiteral("create table %1 (id numeric)").arg(dropped)}));
    open();
    ASSERT_OK(StandinSource::exec({QStringLiteral("drop table %1").arg(dropped)}));
    click(QStringLiteral("TT") + rowsTable);
    const QAbstractItemModel *shown = grid();

    click(QStringLiteral("TT") + dropped);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Error : ")));
    EXPECT_TRUE(messages.last().text.contains(dropped)) << messages.last().text.toStdString();
    EXPECT_EQ(messages.last().icon, QMessageBox::Critical);
    EXPECT_EQ(messages.last().title, QStringLiteral("TAVOVL"));
    EXPECT_EQ(grid(), shown);
    EXPECT_EQ(control<QLabel>("lblName")->text(), QStringLiteral("Table Name : ") + rowsTable);
    // The rows on show can still be read to their end, and the next click works.
    fetchAll(grid());
    EXPECT_EQ(grid()->rowCount(), rowsInTable);
    click(QStringLiteral("TTodd \"name\" table"));
    EXPECT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(grid()->rowCount(), 3);
}

TEST_F(Browser, LostConnectionWhileScrollingIsReportedAndKeepsTheRowsRead)
{
    open();
    click(QStringLiteral("TT") + rowsTable);
    ASSERT_EQ(grid()->rowCount(), ObjectRowsModel::firstBatch);
    // The session that holds the grid's cursor is the one locking the table.
    ASSERT_OK(StandinSource::exec({QStringLiteral("select pg_terminate_backend(pid) from pg_locks "
                                                  "where relation = '%1'::regclass and granted")
                                       .arg(rowsTable)}));
    fetchAll(grid());
    QApplication::processEvents();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Error : ")));
    EXPECT_EQ(messages.last().icon, QMessageBox::Critical);
    // What the driver had received before the loss stays on show.
    EXPECT_GE(grid()->rowCount(), ObjectRowsModel::firstBatch);
    EXPECT_LT(grid()->rowCount(), rowsInTable);
    EXPECT_FALSE(grid()->canFetchMore(QModelIndex()));
}

TEST_F(Browser, ExitAsksAndClosingReleasesTheSource)
{
    open();
    click(QStringLiteral("TT") + rowsTable);
    messages.answerNext(QMessageBox::No);
    control<QPushButton>("cmdExit")->click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Want To Exit"));
    EXPECT_EQ(messages.last().title, QStringLiteral("KEP-Veldra"));
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(QSqlDatabase::contains(ConnectionNames::loggedOnSource));

    control<QPushButton>("cmdExit")
        ->click(); // Yes: the window closes (here it is its own top-level window)
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(sourceConnectionsOpen());
}

TEST_F(Browser, ANewlyChosenObjectOpensAtItsFirstRowAndColumn)
{
    open();
    auto *grid = control<QTableView>("fg");
    click(QStringLiteral("TT") + rowsTable);
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    ASSERT_GT(grid->verticalScrollBar()->value(), 0);
    click(QStringLiteral("TT") + rowsTable);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(grid->rowAt(0), 0);
}

TEST_F(Browser, ArrowKeysAndEnterShowTheObjectAsAClickDoes)
{
    open();
    auto *tree = control<QTreeWidget>("tv");
    QTreeWidgetItem *rows = view->node(QStringLiteral("TT") + rowsTable);
    ASSERT_NE(rows, nullptr);
    QTreeWidgetItem *group = rows->parent();
    group->setExpanded(true);
    const int index = group->indexOfChild(rows);
    tree->setFocus();
    {
        // The item above may be another test's table, which that test may drop at any time:
        // only the key shows an object here.
        const QSignalBlocker quiet(tree);
        tree->setCurrentItem(index > 0 ? group->child(index - 1) : group);
    }
    QTest::keyClick(tree, Qt::Key_Down);
    ASSERT_EQ(tree->currentItem(), rows);
    EXPECT_EQ(control<QLabel>("lblName")->text(), QStringLiteral("Table Name : ") + rowsTable);
    EXPECT_EQ(grid()->rowCount(), ObjectRowsModel::firstBatch);

    click(QStringLiteral("TTodd \"name\" table"));
    {
        const QSignalBlocker quiet(tree);
        tree->setCurrentItem(rows);
    }
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(control<QLabel>("lblName")->text(), QStringLiteral("Table Name : ") + rowsTable);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(Browser, CtrlEndAndTheScrollBarsEndReachTheLastRowOfTheObject)
{
    open();
    auto *grid = control<QTableView>("fg");
    click(QStringLiteral("TT") + rowsTable);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->model()->rowCount(), rowsInTable);
    EXPECT_EQ(grid->currentIndex().row(), rowsInTable - 1);

    click(QStringLiteral("TT") + rowsTable);
    ASSERT_EQ(grid->model()->rowCount(), ObjectRowsModel::firstBatch);
    QScrollBar *bar = grid->verticalScrollBar();
    bar->setSliderDown(true);
    bar->setSliderPosition(bar->maximum());
    bar->setSliderDown(false);
    EXPECT_EQ(grid->model()->rowCount(), rowsInTable);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(grid->rowAt(grid->viewport()->height() - 2), rowsInTable - 1);
}

TEST_F(Browser, CtrlCCopiesTheSelectedCellsWithTheirColumnNames)
{
    open();
    auto *grid = control<QTableView>("fg");
    click(QStringLiteral("TT") + rowsTable);
    const QStringList names = headers(grid->model());
    grid->setFocus();
    grid->selectionModel()->select(
        QItemSelection(grid->model()->index(1, 0), grid->model()->index(2, 1)),
        QItemSelectionModel::Select);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    const QString expected =
        QStringLiteral("%1\t%2\n%3\t%4\n%5\t%6\n")
            .arg(names.at(0), names.at(1), cell(grid->model(), 1, 0), cell(grid->model(), 1, 1),
                 cell(grid->model(), 2, 0), cell(grid->model(), 2, 1));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
}

} // namespace
