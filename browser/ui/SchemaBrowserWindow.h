#pragma once

#include "browser/ObjectViewer.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QAbstractItemDelegate;
class QLabel;
class QPushButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

// The schema browser, an MDI child of the main window: a tree of the logged-on user's tables,
// views and procedures, and a grid with the rows of the clicked table or view or the source of
// the clicked procedure. Reads through the logon's source connection, which it closes when it
// closes. The main window owns it; GUI thread only.
//
//   TableView      SchemaBrowserWindow
//   cnSource       ConnectionNames::loggedOnSource   (closed by releaseRowsAndConnections())
//   tv             m_tree            tv_NodeClick    showObject() (also on the keyboard)
//   fg             m_grid
//   cmdExit        m_exitButton      cmdExit_Click   exitClicked()
//   lblName        m_nameText
//   lblRecords     m_recordsText
//   LoadTreeView   loadTree()
//   Form_Load      clearAndLoad()
//   Form_Unload    releaseRowsAndConnections()
class SchemaBrowserWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SchemaBrowserWindow(QWidget *parent = nullptr);
    ~SchemaBrowserWindow() override;

    // Shows the rows (or the source lines) of the object of the tree's node, as a click does.
    void showObject(QTreeWidgetItem *node);

    // The tree's node with that key, or nullptr.
    QTreeWidgetItem *node(const QString &key) const { return m_nodes.value(key); }
    static QString keyOf(const QTreeWidgetItem *node);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void clearAndLoad();
    void loadTree();
    void exitClicked();
    void releaseRowsAndConnections();
    // sourceLines: the rows are a procedure's source lines, shown in a fixed-width font.
    void showRows(std::unique_ptr<ObjectRowsModel> rows, bool sourceLines);
    void fitColumns();
    // Reads the rows not read yet, with the hourglass, so that the grid's end is the object's.
    void readAllRows();
    void copySelection();

    QWidget *m_surface = nullptr; // the controls stand on it, at their designed places
    QTreeWidget *m_tree = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_exitButton = nullptr;
    QLabel *m_nameText = nullptr;
    QLabel *m_recordsText = nullptr;
    // The grid's delegates: for the rows of a table or view, and for a procedure's source lines.
    QAbstractItemDelegate *m_rowDelegate = nullptr;
    QAbstractItemDelegate *m_sourceLineDelegate = nullptr;

    ObjectViewer m_viewer;
    std::unique_ptr<ObjectRowsModel> m_rows; // the rows on show in the grid
    QHash<QString, QTreeWidgetItem *> m_nodes;
    bool m_unloaded = false;
    bool m_draggedToEnd = false; // the rows' scroll bar is held at the end of all rows
};
