#include "browser/ui/SchemaBrowserWindow.h"

#include "browser/SchemaTree.h"
#include "browser/ui/SelectionText.h"
#include "database/ConnectionNames.h"
#include "fonts/UiFonts.h"
#include "source/LogonState.h"
#include "widgets/AccessibleNames.h"
#include "widgets/ColouredButton.h"
#include "widgets/Controls.h"
#include "widgets/DesignedSurface.h"
#include "widgets/ExitConfirmation.h"
#include "widgets/Messages.h"
#include "widgets/Twips.h"
#include "widgets/WaitCursor.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeWidget>

#include <utility>

namespace {
constexpr int keyRole = Qt::UserRole;
// Wide text columns are cut at this width (a lone column at the grid's width, if that is
// wider); the operator may widen them.
constexpr int widestColumnTwips = 7200;
// A procedure's source lines are shown in a fixed-width font, so that their indentation holds.
constexpr double sourceTextPoints = 9;
constexpr int tabColumns = 8;

QFont sourceTextFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(sourceTextPoints);
    return font;
}

// Draws a source line as an editor would: tabs to the next stop of eight columns, without the
// line's own line break. The value itself (what a copy takes) is left as the database gave it.
class SourceLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &) const override
    {
        QString line = value.toString();
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        QString shown;
        shown.reserve(line.size());
        for (const QChar c : line) {
            if (c == QLatin1Char('\t'))
                shown += QString(tabColumns - shown.size() % tabColumns, QLatin1Char(' '));
            else
                shown += c;
        }
        return shown;
    }
};
} // namespace

SchemaBrowserWindow::SchemaBrowserWindow(QWidget *parent)
    : QWidget(parent), m_viewer(ConnectionNames::loggedOnSource)
{
    setObjectName(QStringLiteral("TableView"));
    setWindowTitle(QStringLiteral("Table-Views-Procedures"));
    createControls();
    clearAndLoad();
}

SchemaBrowserWindow::~SchemaBrowserWindow()
{
    releaseRowsAndConnections();
}

QString SchemaBrowserWindow::keyOf(const QTreeWidgetItem *node)
{
    return node ? node->data(0, keyRole).toString() : QString();
}

void SchemaBrowserWindow::createControls()
{
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    m_surface = DesignedSurface::make(this, QSize());

    m_tree = Controls::place<QTreeWidget>(m_surface, "tv", Twips::rect(120, 120, 3660, 7020),
                                          UiFonts::font(QStringLiteral("Verdana"), 9));
    m_tree->setHeaderHidden(true);
    AccessibleNames::name(m_tree, QStringLiteral("Tables, views and procedures"));
    setFocusProxy(m_tree); // the keyboard starts in the tree
    connect(m_tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { showObject(item); });
    // The arrow keys show the object they move to, as a click does; a click's own change of
    // the current item is left to itemClicked.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (QApplication::mouseButtons() == Qt::NoButton)
            showObject(current);
    });
    m_tree->installEventFilter(this);

    const QFont gridFont = UiFonts::font(QStringLiteral("Verdana"), 9);
    m_grid =
        Controls::place<QTableView>(m_surface, "fg", Twips::rect(3840, 120, 10500, 7020), gridFont);
    AccessibleNames::name(m_grid, QStringLiteral("Rows of the chosen object"));
    // The headers keep the grid's font whatever font its rows are shown in.
    m_grid->horizontalHeader()->setFont(gridFont);
    m_grid->verticalHeader()->setFont(gridFont);
    m_rowDelegate = m_grid->itemDelegate();
    m_sourceLineDelegate = new SourceLineDelegate(m_grid);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->installEventFilter(this);
    // The scroll bar dragged to its end reaches the object's last row, not the last row read.
    QScrollBar *rowsBar = m_grid->verticalScrollBar();
    // It is told at the move, before the grid reads its next batch and the end moves on.
    connect(rowsBar, &QScrollBar::sliderMoved, this, [this, rowsBar](int position) {
        if (position == rowsBar->maximum() && m_rows && m_rows->canFetchMore()) {
            readAllRows();
            m_draggedToEnd = true;
        }
    });
    connect(rowsBar, &QScrollBar::sliderReleased, this, [this] {
        if (std::exchange(m_draggedToEnd, false))
            m_grid->scrollToBottom();
    });

    m_exitButton = ColouredButton::make(m_surface, "cmdExit", QStringLiteral("E&XIT"),
                                        Twips::rect(720, 7320, 1890, 390), ColouredButton::paleBlue,
                                        UiFonts::font(QStringLiteral("Tahoma"), 8.25, true));
    connect(m_exitButton, &QPushButton::clicked, this, &SchemaBrowserWindow::exitClicked);

    m_nameText =
        Controls::place<QLabel>(m_surface, "lblName", Twips::rect(3360, 7320, 4395, 495),
                                UiFonts::font(QStringLiteral("Comic Sans MS"), 9.75, true));
    m_nameText->setStyleSheet(QStringLiteral("color: rgb(0,0,192);"));

    m_recordsText =
        Controls::place<QLabel>(m_surface, "lblRecords", Twips::rect(8280, 7320, 3255, 495),
                                UiFonts::font(QStringLiteral("Comic Sans MS"), 9.75, true));
    m_recordsText->setStyleSheet(QStringLiteral("color: rgb(128,0,0);"));
}

void SchemaBrowserWindow::clearAndLoad()
{
    // The grid's first column carries no data: a blank row header 300 twips wide.
    m_grid->verticalHeader()->setFixedWidth(Twips::toPixels(300));
    m_nameText->clear();
    m_recordsText->clear();
    m_tree->clear();
    m_nodes.clear();
    loadTree();
    setWindowTitle(LogonState::current().userId().toUpper());
}

void SchemaBrowserWindow::loadTree()
{
    SchemaTree tree;
    Result<> filled = success();
    {
        WaitCursor hourglass;
        filled =
            tree.fillFromCatalog(ConnectionNames::loggedOnSource, LogonState::current().userId());
    }
    for (const SchemaTree::Node &node : tree.nodes()) {
        QTreeWidgetItem *parent = m_nodes.value(node.parentKey);
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, node.text);
        item->setData(0, keyRole, node.key);
        m_nodes.insert(node.key, item);
    }
    if (QTreeWidgetItem *root = m_nodes.value(SchemaTree::rootKey))
        root->setExpanded(true);
    if (!filled)
        Messages::critical(this, filled.error());
}

void SchemaBrowserWindow::showObject(QTreeWidgetItem *node)
{
    if (!node)
        return;
    const QString text = node->text(0);
    const SchemaTree::Kind kind = SchemaTree::kindOf(keyOf(node), text);
    if (kind == SchemaTree::Kind::None)
        return;
    WaitCursor hourglass;
    if (kind == SchemaTree::Kind::Procedure) {
        m_nameText->clear();
        m_recordsText->clear();
    }
    Result<ObjectViewer::Shown> shown =
        kind == SchemaTree::Kind::Procedure
            ? m_viewer.showProcedure(LogonState::current().userId(), text)
            : m_viewer.showTable(text);
    if (!shown) {
        hourglass.restore();
        Messages::critical(this, QStringLiteral("Error : ") + shown.error());
        return;
    }
    showRows(std::move(shown->rows), kind == SchemaTree::Kind::Procedure);
    if (kind != SchemaTree::Kind::Procedure) {
        m_nameText->setText(QStringLiteral("Table Name : ") + text);
        m_recordsText->setText(QStringLiteral("Total Records : ") + QString::number(shown->total));
    }
}

void SchemaBrowserWindow::showRows(std::unique_ptr<ObjectRowsModel> rows, bool sourceLines)
{
    connect(
        rows.get(), &ObjectRowsModel::fetchFailed, this,
        [this](const QString &text) {
            Messages::critical(this, QStringLiteral("Error : ") + text);
        },
        Qt::QueuedConnection);
    QItemSelectionModel *previousSelection = m_grid->selectionModel();
    m_grid->setModel(rows.get());
    delete previousSelection;
    m_rows = std::move(rows); // the rows shown before go, and their cursor with them
    m_grid->setFont(sourceLines ? sourceTextFont() : m_grid->horizontalHeader()->font());
    m_grid->setItemDelegate(sourceLines ? m_sourceLineDelegate : m_rowDelegate);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    fitColumns();
    // A newly chosen object opens at its first row and column.
    m_grid->scrollToTop();
    m_grid->horizontalScrollBar()->setValue(0);
    // The keyboard starts there too (Ctrl+End then goes to the last row), nothing selected.
    if (m_rows->rowCount() > 0 && m_rows->columnCount() > 0)
        m_grid->selectionModel()->setCurrentIndex(m_rows->index(0, 0),
                                                  QItemSelectionModel::NoUpdate);
}

void SchemaBrowserWindow::fitColumns()
{
    m_grid->resizeColumnsToContents();
    const int columns = m_grid->model()->columnCount();
    int widest = Twips::toPixels(widestColumnTwips);
    if (columns == 1)
        widest = qMax(widest, m_grid->viewport()->width());
    for (int column = 0; column < columns; ++column) {
        if (m_grid->columnWidth(column) > widest)
            m_grid->setColumnWidth(column, widest);
    }
}

void SchemaBrowserWindow::readAllRows()
{
    if (!m_rows || !m_rows->canFetchMore())
        return;
    WaitCursor hourglass;
    while (m_rows->canFetchMore())
        m_rows->fetchMore();
}

void SchemaBrowserWindow::copySelection()
{
    if (!m_grid->model() || !m_grid->selectionModel())
        return;
    const QString text = selectionAsTabSeparatedText(*m_grid->model(), *m_grid->selectionModel());
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

bool SchemaBrowserWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_tree && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        showObject(m_tree->currentItem());
        return true;
    }
    if (watched == m_grid && key->matches(QKeySequence::Copy)) {
        copySelection();
        return true;
    }
    // Ctrl+End goes to the object's last row: the rest is read first.
    if (watched == m_grid && key->key() == Qt::Key_End &&
        key->modifiers().testFlag(Qt::ControlModifier))
        readAllRows();
    return QWidget::eventFilter(watched, event);
}

void SchemaBrowserWindow::exitClicked()
{
    confirmExitAndCloseMain(this);
}

void SchemaBrowserWindow::closeEvent(QCloseEvent *event)
{
    releaseRowsAndConnections();
    event->accept();
}

// The rows on show go before the connections they are read through.
void SchemaBrowserWindow::releaseRowsAndConnections()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    QItemSelectionModel *selection = m_grid->selectionModel();
    m_grid->setModel(nullptr);
    delete selection;
    m_rows.reset();
    m_viewer.release();
    // Browsing again, or a transfer, needs a new logon.
    LogonState::current().endSourceLogon();
}
