#pragma once

#include <QList>
#include <QMainWindow>

#include <memory>

class QAction;
class QKeySequence;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QSpinBox;
class QToolBar;
namespace report {
class ReportDocument;
}

// The window of one report: pages through it, zooms, prints it and saves it as PDF. Modeless
// and top-level; it shares the report's document and deletes itself when closed, which ends the
// report. Tab reaches every tool; Ctrl+P prints, Ctrl+S saves, Ctrl+W and Esc close, Page Up
// and Page Down turn the pages. GUI thread only.
//
//   rpt_reportCard          ReportPreviewWindow, captioned with the report's caption; the
//                           report it shows: ReportCard
//   DataReport_Initialize   ReportCard::fill()
//   rsteachers              the card's detail rows, read by ReportCardReader
//   Connection1             ConnectionNames::reportCardStore, which the card is read through
//                           while the main window has it
//   Section4                its report header, the school page: ReportCardSchoolPage
//   Section2, Section1      its page header and detail band: ReportCardDefinition's
//                           teacherHeading() and teacherBand()
//   Section3, Section5      its page footer and report footer: ReportCardDefinition's
//                           pageFooter() and signatures()
//   Show                    showCascaded()
class ReportPreviewWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit ReportPreviewWindow(std::shared_ptr<const report::ReportDocument> document,
                                 QWidget *parent = nullptr);
    ~ReportPreviewWindow() override;

    const report::ReportDocument &document() const { return *m_document; }

    // The name Save as PDF suggests.
    void setPdfFileName(const QString &fileName) { m_pdfFileName = fileName; }

    // Shows the window down and to the right of the report windows already open, so that each
    // stays in sight; a place freed by a closed window is taken again first.
    void showCascaded();

    void goToPage(int page);
    void print();
    // Asks for a file, then saves the report in it.
    void askAndSaveAsPdf();
    // Saves the report as a PDF file and tells the operator where, or why not.
    void saveAsPdf(const QString &path);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildToolBar();
    // A tool of bar: its button, named name, takes Tab; keys are its shortcuts.
    QAction *addTool(QToolBar *bar, const char *name, const QString &text,
                     const QList<QKeySequence> &keys);
    void arrangeToolBars();
    void showPageNumber();

    std::shared_ptr<const report::ReportDocument> m_document;
    std::unique_ptr<QPrinter> m_previewPrinter;
    QPrintPreviewWidget *m_preview = nullptr;
    QSpinBox *m_page = nullptr;
    QLabel *m_pageCount = nullptr;
    QList<QToolBar *> m_toolBars;
    QList<QWidget *> m_tabOrder; // the tool bars' controls, left to right
    QString m_pdfFileName = QStringLiteral("report-card.pdf");
    QString m_previewFailure; // why the preview could not paint the report, if it could not
};
