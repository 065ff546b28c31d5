#pragma once

#include "source/LogonState.h"

#include <QPointer>
#include <QWidget>

class AboutBox;
class QLineEdit;
class QPushButton;

// The launcher, the program's first window. Buttons of the lower frame need no logon; the two
// logon buttons log on to the source and open their screen. Owns its controls; GUI thread only.
//
//   frmLogon              LauncherWindow
//   txtUserId             m_userIdBox
//   txtPassword           m_passwordBox
//   txtDatabase           m_databaseBox
//   cmdtrans              m_transferButton    cmdtrans_Click      logOnAndTransfer()
//   cmdview               m_viewTablesButton  cmdview_Click       logOnAndBrowseTables()
//   cmd_reports           m_reportCardButton  cmd_reports_Click   openReportCardSelection()
//   cmd_about             m_aboutButton       cmd_about_Click     showAboutBox()
//   Export2Excel          m_exportButton      Export2Excel_Click  openMainWindowForExport()
//   cmdCancel             m_exitButton        cmdCancel_Click     close()
//   Frame1, Frame2, Label1 to Label7, Line1: the frames, labels and line, made once and not kept
//   LogonToSource         logOnToSource() and openSourceAndScreen()
//   cnSource              ConnectionNames::loggedOnSource, opened by openSourceAndScreen()
class LauncherWindow : public QWidget
{
    Q_OBJECT
public:
    explicit LauncherWindow(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildBoxes();
    void buildButtons();
    void setTabOrderOfControls();

    void openReportCardSelection();
    void openMainWindowForExport();
    void showAboutBox();
    void logOnAndBrowseTables();
    void logOnAndTransfer();
    // Checks the boxes, opens the source connection and the chosen screen; a failure clears the
    // boxes for another try.
    void logOnToSource(LogonState::Screen screen);
    void failLogon(const QString &error);

    QWidget *m_surface = nullptr; // the controls stand on it, at their designed places
    QLineEdit *m_userIdBox = nullptr;
    QLineEdit *m_passwordBox = nullptr;
    QLineEdit *m_databaseBox = nullptr;
    QPushButton *m_transferButton = nullptr;
    QPushButton *m_viewTablesButton = nullptr;
    QPushButton *m_reportCardButton = nullptr;
    QPushButton *m_aboutButton = nullptr;
    QPushButton *m_exportButton = nullptr;
    QPushButton *m_exitButton = nullptr;
    QPointer<AboutBox> m_aboutBox; // the one About box, while it is open
};
