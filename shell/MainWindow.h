#pragma once

#include "util/Result.h"

#include <QMainWindow>

class QMdiArea;
class QPushButton;

// The main window: an MDI parent that opens the local store when it loads, carries the
// spreadsheet-export button and hosts the transfer screen and the schema browser. There is at
// most one; it deletes itself when closed. GUI thread only.
//
//   Main               MainWindow
//   Picture1           the button strip above the MDI area, made once and not kept
//   exp2excel          m_exportButton     exp2excel_Click  exportToSpreadsheet()
//   MDIForm_Load       openStore()
//   MDIForm_Unload     closeConnections()
//   cnLocal            ConnectionNames::mainWindowStore   opened by openStore()
//   Connection1        ConnectionNames::reportCardStore   opened by openStore() (read-only)
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The loaded main window, or nullptr.
    static MainWindow *instance();
    // Loads the main window when it is not loaded (which opens the local store). On failure
    // nothing is left half-open.
    static Result<MainWindow *> load();
    // Tells the operator that the local store could not be opened; the program goes on.
    static void reportStoreFailure(QWidget *parent, const QString &error);

    // Shows child maximised inside the main window; the main window takes ownership.
    void showChild(QWidget *child);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    MainWindow();
    ~MainWindow() override;
    // Opens the local store's two connections.
    Result<> openStore();
    void closeConnections();
    void exportToSpreadsheet();

    QMdiArea *m_mdiArea = nullptr;
    QPushButton *m_exportButton = nullptr;
};
