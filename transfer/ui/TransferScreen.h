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
//
//   frmtransfer    TransferScreen
//   Frame1         m_captionFrame       Label1, Label2: its two caption lines
//   Frame2         m_buttonFrame
//   Command1       m_transferButton     Command1_Click  askAndStartTransfer()
//   cmd_exit       m_exitButton         cmd_exit_Click  exitClicked()
//   Timer1         m_progressTimer      Timer1_Timer    showProgress()
//   fraProgress    m_progressFrame
//   lblProgress    m_progressText
//   progressBar    m_progressBar
//   cmdCancel      m_cancelButton       cmdCancel_Click askAndCancelTransfer()
//   lblNotice      m_noticeText         (fewer source connections than were asked for)
//   Form_Load      showLogonCaption()
//   Form_Unload    stopTransferOnClose()
//   (a failure's message: the run's own, as it stands)
//   cnSource       the run's own source connections, logged on with LogonState::sourceAddress()
//   cnLocal        the run's own store connection, to StoreLocation::current(); the main
//                  window's ConnectionNames::mainWindowStore is left as it is
//   (the procedures Command1_Click calls for each school, run by the transfer's threads)
//   DecodeSchoolCodes         SchoolCodes::fromCodes()
//   TransferGrantsAndContact  TransferSteps::grantsAndContact()
//   TransferFunds             TransferSteps::funds()
//   TransferRteInfo           TransferSteps::instructionalDaysAndCommittee()
//   TransferSmdcInfo          TransferSteps::secondaryDaysAndAccount()
//   TransferBuilding          TransferSteps::building()
//   TransferEnrolment         TransferSteps::enrolment()
//   TransferFacilities        TransferSteps::facilities()
//   TransferMidDayMeal        TransferSteps::midDayMeal()
//   TransferTeachers          TransferSteps::teachers()
class TransferScreen : public QWidget
{
    Q_OBJECT
public:
    explicit TransferScreen(QWidget *parent = nullptr);
    ~TransferScreen() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void showLogonCaption();
    // False when the screen must stay open (a running transfer the operator keeps).
    bool stopTransferOnClose();
    void exitClicked();
    void askAndStartTransfer();
    void startTransfer(bool emptyListAllowed);
    void askAndEmptyStore();
    void askAndCancelTransfer();
    void showProgress();
    void transferEnded();
    void releaseWorker();
    void showTransferring(bool transferring);
    void showNotice(const QString &notice);
    bool confirmCancel();

    QWidget *m_surface = nullptr; // the controls stand on it, at their designed places
    QGroupBox *m_captionFrame = nullptr;
    QGroupBox *m_buttonFrame = nullptr;
    QPushButton *m_transferButton = nullptr;
    QPushButton *m_exitButton = nullptr;
    // Ticks while a transfer runs and refreshes its progress display.
    QTimer *m_progressTimer = nullptr;

    // The progress display, shown while a transfer runs.
    QGroupBox *m_progressFrame = nullptr;
    QLabel *m_progressText = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QLabel *m_noticeText = nullptr;

    TransferWorker *m_worker = nullptr;
    bool m_askingToCancel = false;
    bool m_endPending = false;
};
