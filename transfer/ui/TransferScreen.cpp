#include "transfer/ui/TransferScreen.h"

#include "fonts/UiFonts.h"
#include "source/LogonState.h"
#include "source/SourceLogon.h"
#include "store/StoreLocation.h"
#include "transfer/TransferWorker.h"
#include "widgets/AccessibleNames.h"
#include "widgets/ColouredButton.h"
#include "widgets/Controls.h"
#include "widgets/DesignedSurface.h"
#include "widgets/ExitConfirmation.h"
#include "widgets/Messages.h"
#include "widgets/Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>

namespace {

const QString confirmationTitle = QStringLiteral("TAVO>>>TAVOVL");
// Heights of the progress frame in twips, without and with a notice below the bar.
constexpr int progressHeight = 1575;
constexpr int progressWithNoticeHeight = 2175;

QGroupBox *makeFrame(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *frame = Controls::place<QGroupBox>(parent, name, geometry);
    frame->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid rgb(160,160,160); }"));
    return frame;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry,
                  const QFont &font)
{
    QLabel *label = Controls::label(parent, name, text, geometry, font);
    label->setStyleSheet(QStringLiteral("color: rgb(128,64,0);"));
    return label;
}

} // namespace

TransferScreen::TransferScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmtransfer"));
    setWindowTitle(QStringLiteral("Transfer Data From TAVO To TAVOVL"));
    m_surface = DesignedSurface::make(this, QSize());
    buildControls();
    showLogonCaption();
}

TransferScreen::~TransferScreen()
{
    // A transfer still running is cancelled; its worker rolls the store back and ends by itself.
    if (m_worker) {
        m_worker->cancel();
        releaseWorker();
    }
}

// The window lets go of its worker without waiting for it: a worker still held by a source
// read that cannot be woken deletes itself once that read returns. Should the program end
// first, it ends without waiting for that read (the store is rolled back already), or for a
// source logon the transfer gave up, with a status that says a transfer had not ended: the
// connections the read or the logon still uses must not be taken down under them.
void TransferScreen::releaseWorker()
{
    TransferWorker *worker = m_worker;
    m_worker = nullptr;
    disconnect(worker, nullptr, this, nullptr);
    worker->setParent(nullptr);
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    const bool finished = worker->isFinished();
    if (finished)
        worker->deleteLater();
    static bool endingArranged = false;
    if (endingArranged || (finished && SourceLogon::givenUpUnderWay() == 0))
        return;
    endingArranged = true;
    qAddPostRoutine([] {
        if (TransferWorker::anyRunning() || SourceLogon::givenUpUnderWay() > 0)
            std::_Exit(EXIT_FAILURE);
    });
}

void TransferScreen::buildControls()
{
    const QFont comic = UiFonts::font(QStringLiteral("Comic Sans MS"), 14, true);

    m_captionFrame = makeFrame(m_surface, "Frame1", Twips::rect(480, 360, 8400, 1455));
    makeLabel(m_captionFrame, "Label1",
              QStringLiteral("Press \"TRANSFER\" Button to Transfer Data From"),
              Twips::rect(240, 240, 7935, 495), comic);
    QLabel *secondLine = makeLabel(m_captionFrame, "Label2", QStringLiteral(" U-TAVO To My-TAVO"),
                                   Twips::rect(240, 780, 7935, 495), comic);
    secondLine->setAlignment(Qt::AlignCenter);

    m_buttonFrame = makeFrame(m_surface, "Frame2", Twips::rect(480, 2040, 8400, 1335));
    m_transferButton = ColouredButton::make(
        m_buttonFrame, "Command1", QStringLiteral("TRANSFER"), Twips::rect(480, 360, 3495, 615),
        ColouredButton::orange, UiFonts::font(QStringLiteral("Verdana"), 12, true));
    m_exitButton = ColouredButton::make(m_buttonFrame, "cmd_exit", QStringLiteral("E X I T"),
                                        Twips::rect(4425, 360, 3495, 615), ColouredButton::paleBlue,
                                        UiFonts::font(QStringLiteral("Comic Sans MS"), 12, true));
    // Its caption is spelt out letter by letter; a reader says the word.
    AccessibleNames::name(m_exitButton, QStringLiteral("Exit"));
    setFocusProxy(m_transferButton); // the keyboard starts at TRANSFER
    connect(m_transferButton, &QPushButton::clicked, this, &TransferScreen::askAndStartTransfer);
    connect(m_exitButton, &QPushButton::clicked, this, &TransferScreen::exitClicked);

    m_progressFrame =
        makeFrame(m_surface, "fraProgress", Twips::rect(480, 3600, 8400, progressHeight));
    m_progressText =
        Controls::place<QLabel>(m_progressFrame, "lblProgress", Twips::rect(240, 200, 7935, 420),
                                UiFonts::font(QStringLiteral("Verdana"), 9));
    m_progressBar = Controls::place<QProgressBar>(m_progressFrame, "progressBar",
                                                  Twips::rect(240, 780, 5895, 420));
    AccessibleNames::name(m_progressBar, QStringLiteral("Transfer progress"));
    m_cancelButton = ColouredButton::make(
        m_progressFrame, "cmdCancel", QStringLiteral("Cancel"), Twips::rect(6375, 705, 1800, 555),
        ColouredButton::paleBlue, UiFonts::font(QStringLiteral("Comic Sans MS"), 10, true));
    connect(m_cancelButton, &QPushButton::clicked, this, &TransferScreen::askAndCancelTransfer);
    m_noticeText =
        Controls::place<QLabel>(m_progressFrame, "lblNotice", Twips::rect(240, 1380, 7935, 660),
                                UiFonts::font(QStringLiteral("Verdana"), 8));
    m_noticeText->setWordWrap(true);
    m_noticeText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_noticeText->hide();
    m_progressFrame->hide();

    m_progressTimer = new QTimer(this);
    m_progressTimer->setObjectName(QStringLiteral("Timer1"));
    m_progressTimer->setInterval(100);
    connect(m_progressTimer, &QTimer::timeout, this, &TransferScreen::showProgress);
}

// The transfer opens connections of its own to the store, so the main window's stays as it is.
void TransferScreen::showLogonCaption()
{
    setWindowTitle(LogonState::current().userId().toUpper());
}

bool TransferScreen::stopTransferOnClose()
{
    if (!m_worker)
        return true;
    if (!confirmCancel())
        return false;
    m_worker->cancel();
    releaseWorker();
    return true;
}

void TransferScreen::closeEvent(QCloseEvent *event)
{
    if (stopTransferOnClose())
        event->accept();
    else
        event->ignore();
}

void TransferScreen::exitClicked()
{
    confirmExitAndCloseMain(this);
}

void TransferScreen::askAndStartTransfer()
{
    if (m_worker)
        return;
    if (!Messages::question(this, QStringLiteral("Do You Want To Transfer Data"),
                            confirmationTitle))
        return;
    startTransfer(false);
}

void TransferScreen::startTransfer(bool emptyListAllowed)
{
    m_worker =
        new TransferWorker(LogonState::current().sourceAddress(), StoreLocation::current(), this);
    m_worker->setEmptySchoolListAllowed(emptyListAllowed);
    connect(m_worker, &QThread::finished, this, &TransferScreen::transferEnded);
    showTransferring(true);
    m_worker->start();
    m_progressTimer->start();
}

void TransferScreen::askAndCancelTransfer()
{
    if (m_worker && confirmCancel())
        m_worker->cancel();
    if (m_endPending)
        transferEnded();
}

bool TransferScreen::confirmCancel()
{
    // The transfer may end while the question is open; its end is shown after the answer.
    m_askingToCancel = true;
    const bool yes = Messages::question(
        this,
        QStringLiteral("Do You Want To Cancel The Transfer? The local store keeps the data it "
                       "held before."),
        confirmationTitle);
    m_askingToCancel = false;
    return yes;
}

void TransferScreen::showProgress()
{
    if (!m_worker)
        return;
    // A stopped run whose store is rolled back ends here even while a source read is stuck.
    if (m_worker->isSettled()) {
        transferEnded();
        return;
    }
    const TransferProgress progress = m_worker->latestProgress();
    m_progressText->setText(progress.describe());
    // Below the bar: why fewer connections read, and a source that keeps the run waiting.
    QStringList notices{progress.notice, progress.waitingText()};
    notices.removeAll(QString());
    showNotice(notices.join(u'\n'));
    // Until the list is read there is nothing to count: the bar only says the run is busy.
    if (progress.phase != TransferProgress::Phase::Transferring &&
        progress.phase != TransferProgress::Phase::Committing) {
        m_progressBar->setRange(0, 0);
        return;
    }
    // The bar counts in thousandths, so any number of schools fits its int range.
    m_progressBar->setRange(0, 1000);
    m_progressBar->setValue(progress.total > 0 ? int(progress.done * 1000 / progress.total) : 0);
}

// The frame grows to show why fewer source connections read than were asked for.
void TransferScreen::showNotice(const QString &notice)
{
    if (notice == m_noticeText->text() && m_noticeText->isVisible() == !notice.isEmpty())
        return;
    m_noticeText->setText(notice);
    m_noticeText->setVisible(!notice.isEmpty());
    m_progressFrame->setGeometry(
        Twips::rect(480, 3600, 8400, notice.isEmpty() ? progressHeight : progressWithNoticeHeight));
}

void TransferScreen::transferEnded()
{
    if (!m_worker)
        return;
    if (m_askingToCancel) {
        m_endPending = true;
        return;
    }
    m_endPending = false;
    m_progressTimer->stop();
    const Result<TransferRun::Ended> result = m_worker->settledResult();
    releaseWorker();
    showTransferring(false);
    // Enter goes on to another transfer, not to E X I T.
    m_transferButton->setFocus(Qt::OtherFocusReason);

    if (!result) {
        Messages::critical(this, result.error());
        return;
    }
    switch (result->ending) {
    case TransferRun::Ending::Committed:
        // A source without operational schools, emptied at the operator's word, says nothing.
        if (result->schools > 0)
            Messages::plain(this, QStringLiteral(" Transfered Successfully"));
        break;
    case TransferRun::Ending::Cancelled:
        Messages::information(this, QStringLiteral("The transfer was cancelled. The local store "
                                                   "holds the data it held before."));
        break;
    case TransferRun::Ending::NoSchoolListed:
        askAndEmptyStore();
        break;
    }
}

// A source that lists no school empties the store only when the operator says so; the school
// list is read again then.
void TransferScreen::askAndEmptyStore()
{
    if (Messages::question(this,
                           QStringLiteral("The source database lists no operational school. Do "
                                          "You Want To Empty The Local Store?"),
                           confirmationTitle, QMessageBox::No))
        startTransfer(true);
    else
        Messages::information(this, QStringLiteral("The local store holds the data it held "
                                                   "before."));
}

void TransferScreen::showTransferring(bool transferring)
{
    m_transferButton->setEnabled(!transferring);
    m_exitButton->setEnabled(!transferring);
    m_progressFrame->setVisible(transferring);
    if (transferring) {
        m_progressText->setText(TransferProgress().describe());
        m_progressBar->setRange(0, 0);
        showNotice(QString());
    }
}
