#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class TransferWorker;

// The transfer screen, an MDI child of the main window: one press of TRANSFER refills the
// local store from the source database. The transfer runs on a worker thread; the screen
// shows its progress and can cancel it, which leaves the store as it was. Owns its controls
// and the worker; GUI thread only.
class frmtransfer : public QWidget
{
    Q_OBJECT
public:
    explicit frmtransfer(QWidget *parent = nullptr);
    ~frmtransfer() override;

    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *cmd_exit = nullptr;
    // Ticks while a transfer runs and refreshes its progress display.
    QTimer *Timer1 = nullptr;

    // The progress display, shown while a transfer runs.
    QGroupBox *fraProgress = nullptr;
    QLabel *lblProgress = nullptr;
    QProgressBar *progressBar = nullptr;
    QPushButton *cmdCancel = nullptr;
    QLabel *lblNotice = nullptr; // shown when the source accepted fewer connections

    void Form_Load();
    // False when the screen must stay open (a running transfer the operator keeps).
    bool Form_Unload();
    void cmd_exit_Click();
    void Command1_Click();
    void cmdCancel_Click();

    bool isTransferring() const { return m_worker != nullptr; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void Timer1_Timer();
    void transferEnded();
    void showTransferring(bool transferring);
    void showNotice(const QString &notice);
    bool confirmCancel();

    TransferWorker *m_worker = nullptr;
    bool m_askingToCancel = false;
    bool m_endPending = false;
};
