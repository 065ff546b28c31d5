#include "reportcard/ui/PrintAllController.h"

#include "reportcard/ReportCardDefinition.h"
#include "reportcard/ui/FileNamePart.h"
#include "reportcard/ui/PrintAllDialog.h"
#include "widgets/Messages.h"
#include "widgets/SaveFileDialog.h"
#include "widgets/ScreenFit.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QWidget>

namespace {

const QString printAllTitle = QStringLiteral("Print All");

QString cards(int count)
{
    return count == 1 ? QStringLiteral("1 report card")
                      : QStringLiteral("%1 report cards").arg(count);
}

QString pages(int count)
{
    return count == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(count);
}

// "PE block "X", management "Y"", for the operator.
QString describe(const ReportCardQueries::SchoolFilter &selection)
{
    return QStringLiteral("PE block \"%1\", %2")
        .arg(selection.block.value_or(QString()),
             selection.management ? QStringLiteral("management \"%1\"").arg(*selection.management)
                                  : QStringLiteral("every management"));
}

QString suggestedPdfName(const ReportCardQueries::SchoolFilter &selection)
{
    QString name =
        QStringLiteral("report-cards-") + fileNamePart(selection.block.value_or(QString()));
    if (selection.management)
        name += QStringLiteral("-") + fileNamePart(*selection.management);
    return name + QStringLiteral(".pdf");
}

std::unique_ptr<QPrinter> cardPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setFullPage(true);
    printer->setPageSize(ReportCardDefinition::pageSetup().pageSize);
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setDocName(QStringLiteral("School Report Cards"));
    return printer;
}

} // namespace

PrintAllController::PrintAllController(QWidget *window, std::function<Result<QString>()> openStore)
    : m_window(window), m_openStore(std::move(openStore))
{
    setObjectName(QStringLiteral("printAllController"));
}

PrintAllController::~PrintAllController()
{
    // The run paints from the store connection, which its owner closes after this.
    delete m_run;
}

QStringList PrintAllController::schoolsOf(const ReportCardQueries::SchoolFilter &selection)
{
    const Result<QStringList> codes = m_openStore().and_then(
        [&](const QString &store) { return ReportCardQueries::schoolCodes(store, selection); });
    if (!codes) {
        Messages::critical(m_window, codes.error());
        return {};
    }
    if (codes->isEmpty())
        Messages::information(
            m_window,
            QStringLiteral("There is no school to print for %1.").arg(describe(selection)),
            printAllTitle);
    return *codes;
}

void PrintAllController::printAll(const ReportCardQueries::SchoolFilter &selection)
{
    if (m_run)
        return;
    const QStringList codes = schoolsOf(selection);
    if (codes.isEmpty())
        return;
    PrintAllDialog choice(QStringLiteral("The %1 of %2, one card after another in school-code "
                                         "order. Where should they go?")
                              .arg(cards(int(codes.size())), describe(selection)),
                          m_window);
    if (choice.exec() != QDialog::Accepted)
        return;
    if (choice.destination() == PrintAllDialog::Destination::PdfFile) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const std::optional<QString> path =
            SaveFileDialog::ask(m_window, QStringLiteral("Save the report cards as PDF"),
                                QDir(folder).filePath(suggestedPdfName(selection)),
                                QStringLiteral("PDF files (*.pdf)"));
        if (path)
            start(codes, *path, nullptr);
        return;
    }
    std::unique_ptr<QPrinter> printer = cardPrinter();
    QPrintDialog dialog(printer.get(), m_window);
    ScreenFit::limitToScreen(&dialog);
    dialog.setWindowTitle(QStringLiteral("Print the report cards"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Printing to a file is written like a saved PDF: nothing under the name unless complete.
    if (!printer->outputFileName().isEmpty())
        start(codes, printer->outputFileName(), nullptr);
    else
        start(codes, QString(), std::move(printer));
}

void PrintAllController::printToPdf(const ReportCardQueries::SchoolFilter &selection,
                                    const QString &path)
{
    const QStringList codes = schoolsOf(selection);
    if (!codes.isEmpty())
        start(codes, path, nullptr);
}

void PrintAllController::start(const QStringList &codes, const QString &pdfPath,
                               std::unique_ptr<QPrinter> printer)
{
    if (m_run)
        return;
    const Result<QString> store = m_openStore();
    if (!store) {
        Messages::critical(m_window, store.error());
        return;
    }
    auto *run = new PrintAllRun(*store, codes, m_window);
    const Result<> started =
        printer ? run->startPrinter(std::move(printer)) : run->startPdf(pdfPath);
    if (!started) {
        Messages::critical(m_window, started.error());
        delete run;
        return;
    }
    m_run = run;
    // Queued: the outcome is told from the window's own event loop, not from inside a step.
    connect(run, &PrintAllRun::ended, this, &PrintAllController::runEnded, Qt::QueuedConnection);
    m_pdfPath = pdfPath;
}

QString PrintAllController::cancelled(const PrintAllRun &run) const
{
    const QString done = QStringLiteral("%1 of %2").arg(cards(run.cards())).arg(run.count());
    if (!run.toPrinter()) {
        QString text =
            QStringLiteral("Print All stopped after %1; no PDF file was saved.").arg(done);
        if (QFileInfo::exists(m_pdfPath))
            text += QStringLiteral(" The earlier %1 is unchanged.")
                        .arg(QDir::toNativeSeparators(m_pdfPath));
        return text;
    }
    // Most spoolers take the pages painted before the cancel; the operator must know.
    if (!run.printerAborted() && run.cards() > 0)
        return QStringLiteral("Printing stopped after %1; the printer receives those %2.")
            .arg(done, pages(run.pages()));
    return QStringLiteral("Printing stopped after %1; nothing is printed.").arg(done);
}

void PrintAllController::runEnded()
{
    PrintAllRun *run = m_run;
    if (!run)
        return;
    m_run = nullptr;
    run->deleteLater();
    switch (run->outcome()) {
    case PrintAllRun::Outcome::Finished:
        Messages::information(m_window,
                              run->toPrinter() ? QStringLiteral("%1 (%2) sent to the printer.")
                                                     .arg(cards(run->cards()), pages(run->pages()))
                                               : QStringLiteral("%1 (%2) saved in %3")
                                                     .arg(cards(run->cards()), pages(run->pages()),
                                                          QDir::toNativeSeparators(m_pdfPath)),
                              printAllTitle);
        break;
    case PrintAllRun::Outcome::Failed:
        Messages::critical(m_window, run->error());
        break;
    case PrintAllRun::Outcome::Cancelled:
        Messages::information(m_window, cancelled(*run), printAllTitle);
        break;
    case PrintAllRun::Outcome::Running:
        break;
    }
}
