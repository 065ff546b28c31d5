#include "reportcard/ui/PrintAllRun.h"

#include "reportcard/ReportCardBatch.h"
#include "reportcard/ReportCardSettings.h"
#include "widgets/AccessibleNames.h"

#include <QElapsedTimer>
#include <QPrinter>
#include <QProgressDialog>
#include <QTimer>

namespace {

// Cards are painted for about this long before the events of the windows are served again.
constexpr qint64 sliceMs = 40;

} // namespace

PrintAllRun::PrintAllRun(const QString &connection, QStringList schoolCodes, QWidget *window)
    : QObject(window)
{
    const int jobs =
        ReportCardSettings::jobsFor(int(schoolCodes.size()), ReportCardSettings::jobs());
    m_batch = std::make_unique<ReportCardBatch>(connection, std::move(schoolCodes), jobs);
    setObjectName(QStringLiteral("printAllRun"));
}

PrintAllRun::~PrintAllRun()
{
    // The batch ends its painting before the printer it paints on goes.
    m_batch.reset();
    delete m_progress;
}

int PrintAllRun::cards() const
{
    return m_batch->done();
}

int PrintAllRun::count() const
{
    return m_batch->count();
}

int PrintAllRun::pages() const
{
    return m_batch->pages();
}

Result<> PrintAllRun::startPdf(const QString &path)
{
    return m_batch->startPdf(path).transform([this] { begin(); });
}

Result<> PrintAllRun::startPrinter(std::unique_ptr<QPrinter> printer)
{
    m_printer = std::move(printer);
    return m_batch->start(*m_printer).transform([this] { begin(); });
}

void PrintAllRun::begin()
{
    m_progress = new QProgressDialog(qobject_cast<QWidget *>(parent()));
    m_progress->setObjectName(QStringLiteral("printAllProgress"));
    m_progress->setWindowTitle(QStringLiteral("Print All"));
    AccessibleNames::nameProgressBarOf(m_progress, QStringLiteral("Print All progress"));
    m_progress->setCancelButtonText(QStringLiteral("Cancel"));
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setMinimumDuration(0);
    m_progress->setRange(0, m_batch->count());
    m_progress->setMinimumWidth(420);
    connect(m_progress, &QProgressDialog::canceled, this, &PrintAllRun::cancel);
    showProgress();
    m_progress->show();

    m_timer = new QTimer(this);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &PrintAllRun::step);
    m_timer->start();
}

void PrintAllRun::step()
{
    if (m_outcome != Outcome::Running)
        return;
    QElapsedTimer slice;
    slice.start();
    while (!m_batch->atEnd() && slice.elapsed() < sliceMs) {
        if (const Result<> rendered = m_batch->renderNext(); !rendered)
            return end(Outcome::Failed, rendered.error());
    }
    if (m_batch->atEnd()) {
        const Result<> finished = m_batch->finish();
        return end(finished ? Outcome::Finished : Outcome::Failed, finished.error());
    }
    // Last: a modal progress dialog serves pending events (a click on Cancel) as it updates.
    showProgress();
}

void PrintAllRun::showProgress()
{
    if (!m_progress)
        return;
    m_progress->setLabelText(QStringLiteral("School %1 of %2: %3")
                                 .arg(m_batch->done() + 1)
                                 .arg(m_batch->count())
                                 .arg(m_batch->nextSchool()));
    m_progress->setValue(m_batch->done());
}

void PrintAllRun::cancel()
{
    if (m_outcome != Outcome::Running)
        return;
    // A printer that can withdraw the job prints nothing; the usual spooler takes the cards
    // painted so far when painting ends.
    if (m_printer)
        m_printerAborted = m_printer->abort();
    m_batch->cancel();
    end(Outcome::Cancelled);
}

void PrintAllRun::end(Outcome outcome, const QString &error)
{
    m_outcome = outcome;
    m_error = error;
    if (m_timer)
        m_timer->stop();
    if (m_progress)
        m_progress->hide();
    emit ended();
}
