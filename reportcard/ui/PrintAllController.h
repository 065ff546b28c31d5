#pragma once

#include "reportcard/ReportCardQueries.h"
#include "reportcard/ui/PrintAllRun.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// Print All of the selection screen: asks where the cards of the chosen schools go (one PDF file
// or a printer), starts a PrintAllRun on them and tells the operator how it ended. One run at a
// time. Owned by the screen, whose window parents its dialogs, progress and messages; deleting
// it cancels a run under way. GUI thread only.
class PrintAllController : public QObject
{
    Q_OBJECT
public:
    // openStore gives the store connection's name, or why there is none.
    PrintAllController(QWidget *window, std::function<Result<QString>()> openStore);
    ~PrintAllController() override;

    // What the Print All button does: asks for the destination, then prints the selection.
    void printAll(const ReportCardQueries::SchoolFilter &selection);
    // Prints the selection into a PDF file the operator has chosen.
    void printToPdf(const ReportCardQueries::SchoolFilter &selection, const QString &path);
    // The run under way, or nullptr.
    PrintAllRun *run() const { return m_run; }

private:
    // The codes of the schools to print, in print order; empty after telling the operator
    // that there are none or why they could not be read.
    QStringList schoolsOf(const ReportCardQueries::SchoolFilter &selection);
    void start(const QStringList &codes, const QString &pdfPath, std::unique_ptr<QPrinter> printer);
    void runEnded();
    // What the operator is told of a run they cancelled: how far it got and what is left of it.
    QString cancelled(const PrintAllRun &run) const;

    QWidget *m_window;
    std::function<Result<QString>()> m_openStore;
    QPointer<PrintAllRun> m_run;
    QString m_pdfPath;
};
