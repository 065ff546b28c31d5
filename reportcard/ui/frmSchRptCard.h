#pragma once

#include "StoreConnection.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

// The report card selection screen, a top-level window: narrows block, management and school
// and opens the chosen school's card in a window of its own. Each list entry of the school list
// keeps its school code as item data. Reads the store through ReportCardQueries; holds no SQL.
// Deletes itself when closed. GUI thread only.
class frmSchRptCard : public QWidget
{
    Q_OBJECT
public:
    explicit frmSchRptCard(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *cmb_peblk = nullptr;
    QComboBox *cmb_mgt = nullptr;
    QComboBox *cmb_schools = nullptr;
    QPushButton *cmd_close = nullptr;
    QPushButton *cmd_Print = nullptr;
    QPushButton *cmd_rptcard = nullptr;

    void cmb_peblk_Click();
    void cmb_mgt_Click();
    void cmd_rptcard_Click();
    void cmd_close_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void Form_Load();
    // The store connection's name, or an empty string after telling the operator why not.
    QString connection();
    // Tells the operator about a database error; true when there was one.
    bool failed(const QString &error);

    StoreConnection m_store{QStringLiteral("reportCardStore")};
    bool m_centred = false;
};
