#pragma once

#include <QMainWindow>

class QMdiArea;
class QPushButton;

// The main window: an MDI parent that opens the local store when it loads, carries the
// spreadsheet-export button and hosts the transfer screen and the schema browser. There is at
// most one; it deletes itself when closed. GUI thread only.
class Main : public QMainWindow
{
    Q_OBJECT
public:
    // The loaded main window, or nullptr.
    static Main *instance();
    // Loads the main window when it is not loaded (which opens the local store). On failure
    // returns nullptr with the reason in *error; nothing is left half-open.
    static Main *load(QString *error);
    // Tells the operator that the local store could not be opened; the program goes on.
    static void reportStoreFailure(QWidget *parent, const QString &error);

    // Shows child maximised inside the main window; the main window takes ownership.
    void showChild(QWidget *child);
    QMdiArea *mdiArea() const { return m_mdiArea; }

    QPushButton *exp2excel = nullptr;

    void exp2excel_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Main();
    ~Main() override;
    QString MDIForm_Load();
    void MDIForm_Unload();

    QMdiArea *m_mdiArea = nullptr;
};
