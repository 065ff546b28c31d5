#pragma once

#include "reportcard/ReportCardQueries.h"
#include "store/StoreConnection.h"
#include "util/Result.h"

#include <QWidget>

#include <memory>

class PrintAllController;
class PrintAllRun;
class QComboBox;
class QPushButton;

// The report card selection screen, a top-level window: narrows block, management and school
// and opens the chosen school's card in a window of its own; Print All (a PrintAllController)
// puts the cards of every school of the chosen block (and management) in one PDF file or print
// job. Each entry of the school list keeps its school code as item data. Reads the store
// through ReportCardQueries; holds no SQL. Owns its controls and its Print All; deletes itself
// when closed. GUI thread only.
//
//   frmSchRptCard   ReportCardSelectionScreen
//   Label1          "PE Block :"       Label2 "Select School :"   Label3 "Management :"
//   cmb_peblk       m_blockList        cmb_peblk_Click    listManagementsOfBlock()
//   cmb_mgt         m_managementList   cmb_mgt_Click      listSchoolsOfManagement()
//   cmb_schools     m_schoolList
//   cmd_close       m_closeButton      cmd_close_Click    close()
//   cmd_Print       m_printAllButton   cmd_Print_Click    printAll()
//   cmd_rptcard     m_showCardButton   cmd_rptcard_Click  showReportCard()
//   Form_Load       listBlocks()
//   cnLocal         ConnectionNames::mainWindowStore   (the lists, while the main window has it)
//   Connection1     ConnectionNames::reportCardStore   (the card, m_cardStore)
class ReportCardSelectionScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ReportCardSelectionScreen(QWidget *parent = nullptr);
    ~ReportCardSelectionScreen() override;

    // What Print All does once the operator has chosen a PDF file.
    void printAllToPdf(const QString &path);
    // The Print All under way, or nullptr.
    PrintAllRun *printAllRun() const;

private:
    void buildControls();
    void listBlocks();
    void listManagementsOfBlock();
    void listSchoolsOfManagement();
    void showReportCard();
    void printAll();
    // Print All needs a block; a management narrows it.
    void enablePrintAll();
    // The schools Print All prints: the chosen block's, of the chosen management when one is.
    ReportCardQueries::SchoolFilter printAllSelection() const;
    // Tells the operator why outcome failed (a store that cannot be opened, a database error);
    // true when it did.
    template <typename T> bool failed(const Result<T> &outcome);

    QWidget *m_surface = nullptr; // the controls stand on it, at their designed places
    QComboBox *m_blockList = nullptr;
    QComboBox *m_managementList = nullptr;
    QComboBox *m_schoolList = nullptr;
    QPushButton *m_closeButton = nullptr;
    QPushButton *m_printAllButton = nullptr;
    QPushButton *m_showCardButton = nullptr;
    StoreConnection m_store{QStringLiteral("reportCardStore")};
    StoreConnection m_cardStore{QStringLiteral("reportCardRows"), ConnectionNames::reportCardStore};
    // Declared after the store: a run ends before the store connection closes.
    std::unique_ptr<PrintAllController> m_printAll;
};
