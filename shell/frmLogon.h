#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;

// The launcher, the program's first window. Buttons of the lower frame need no logon; the two
// logon buttons call LogonToSource. Owns its controls; GUI thread only.
class frmLogon : public QWidget
{
    Q_OBJECT
public:
    explicit frmLogon(QWidget *parent = nullptr);

    QLineEdit *txtUserId = nullptr;
    QLineEdit *txtPassword = nullptr;
    QLineEdit *txtDatabase = nullptr;
    QPushButton *cmdtrans = nullptr;
    QPushButton *cmdview = nullptr;
    QPushButton *cmd_reports = nullptr;
    QPushButton *cmd_about = nullptr;
    QPushButton *Export2Excel = nullptr;
    QPushButton *cmdCancel = nullptr;

    void cmd_reports_Click();
    void Export2Excel_Click();
    void cmd_about_Click();
    void cmdCancel_Click();
    void cmdview_Click();
    void cmdtrans_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildBoxes();
    void buildButtons();
    void setTabOrderOfControls();
};
