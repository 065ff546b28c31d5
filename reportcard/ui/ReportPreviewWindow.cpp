#include "reportcard/ui/ReportPreviewWindow.h"

#include "report/ReportDocument.h"
#include "widgets/Messages.h"
#include "widgets/SaveFileDialog.h"
#include "widgets/ScreenFit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

// A title bar's height, in pixels.
constexpr int cascadeStep = 32;
// What the window's layout puts between tool bars in a row, in pixels, with room to spare.
constexpr int toolBarSpacing = 8;

// A printer set to the report's paper, painted from its corner.
void preparePrinter(QPrinter &printer, const report::ReportDocument &document)
{
    printer.setFullPage(true);
    printer.setPageSize(document.pageSetup().pageSize);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(document.definition().caption);
}

} // namespace

ReportPreviewWindow::ReportPreviewWindow(std::shared_ptr<const report::ReportDocument> document,
                                         QWidget *parent)
    : QMainWindow(parent), m_document(std::move(document)),
      m_previewPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("rpt_reportCard"));
    setWindowTitle(m_document->definition().caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);

    preparePrinter(*m_previewPrinter, *m_document);
    m_preview = new QPrintPreviewWidget(m_previewPrinter.get(), this);
    m_preview->setObjectName(QStringLiteral("preview"));
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *printer) {
        // A device that cannot be painted on shows no pages; the page count says why.
        const Result<> painted = m_document->print(*printer);
        m_previewFailure = painted.error();
    });
    setCentralWidget(m_preview);
    // The preview's page view is what a reader reaches.
    m_preview->setAccessibleName(QStringLiteral("Pages of the report"));
    for (QGraphicsView *pages : m_preview->findChildren<QGraphicsView *>())
        pages->setAccessibleName(m_preview->accessibleName());
    buildToolBar();
    // Tab goes along the tool bars, then to the pages.
    m_tabOrder << m_preview;
    for (qsizetype i = 0; i + 1 < m_tabOrder.size(); ++i)
        setTabOrder(m_tabOrder[i], m_tabOrder[i + 1]);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this,
            &ReportPreviewWindow::showPageNumber);

    // Narrower than the screen, so that windows opened one after another can stand side by side.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    resize(qMin(screen.width() * 4 / 5, 960), screen.height() * 9 / 10);
    arrangeToolBars();
    m_preview->fitToWidth();
}

void ReportPreviewWindow::showCascaded()
{
    const QRect screen = this->screen()->availableGeometry();
    QList<QPoint> taken;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible() && qobject_cast<ReportPreviewWindow *>(window))
            taken << window->pos();
    }
    // Each place is a title bar's height down and to the right of the one before; a window
    // that would leave the screen at the bottom stays at the bottom. When every place that
    // keeps it on the screen at the right is taken, the places are used again in turn.
    const int places = std::max(0, screen.width() - width()) / cascadeStep + 1;
    const int lowest = std::max(screen.top(), screen.bottom() + 1 - height());
    const auto placeOf = [&](int i) {
        return QPoint(screen.left() + i * cascadeStep,
                      std::min(screen.top() + i * cascadeStep, lowest));
    };
    int free = 0;
    while (free < places && taken.contains(placeOf(free)))
        ++free;
    move(placeOf(free < places ? free : int(taken.size() % places)));
    show();
}

ReportPreviewWindow::~ReportPreviewWindow() = default;

QAction *ReportPreviewWindow::addTool(QToolBar *bar, const char *name, const QString &text,
                                      const QList<QKeySequence> &keys)
{
    QAction *action = bar->addAction(text);
    action->setObjectName(QLatin1StringView(name));
    action->setShortcuts(keys);
    const QString tip = QString(text).remove(QStringLiteral("..."));
    action->setToolTip(keys.isEmpty() ? tip
                                      : QStringLiteral("%1 (%2)").arg(
                                            tip, keys.first().toString(QKeySequence::NativeText)));
    // A tool bar's buttons take no focus of their own; here Tab reaches each of them.
    QWidget *button = bar->widgetForAction(action);
    button->setObjectName(QLatin1StringView(name));
    button->setFocusPolicy(Qt::TabFocus);
    m_tabOrder << button;
    return action;
}

void ReportPreviewWindow::buildToolBar()
{
    const auto makeBar = [this](const char *name, const QString &title) {
        QToolBar *bar = addToolBar(title);
        bar->setObjectName(QLatin1StringView(name));
        bar->setMovable(false);
        m_toolBars << bar;
        return bar;
    };
    using Keys = QList<QKeySequence>;
    QToolBar *pages = makeBar("reportToolBar", QStringLiteral("Pages"));
    connect(addTool(pages, "firstPage", QStringLiteral("First"),
                    Keys{QKeySequence(Qt::CTRL | Qt::Key_Home), QKeySequence(Qt::Key_Home)}),
            &QAction::triggered, this, [this] { goToPage(1); });
    connect(addTool(pages, "previousPage", QStringLiteral("Previous"),
                    Keys{QKeySequence(Qt::Key_PageUp)}),
            &QAction::triggered, this, [this] { goToPage(m_preview->currentPage() - 1); });
    m_page = new QSpinBox(pages);
    m_page->setObjectName(QStringLiteral("page"));
    m_page->setAccessibleName(QStringLiteral("Page"));
    m_page->setMinimum(1);
    pages->addWidget(m_page);
    m_tabOrder << m_page;
    m_pageCount = new QLabel(pages);
    pages->addWidget(m_pageCount);
    connect(m_page, &QSpinBox::valueChanged, this, &ReportPreviewWindow::goToPage);
    connect(
        addTool(pages, "nextPage", QStringLiteral("Next"), Keys{QKeySequence(Qt::Key_PageDown)}),
        &QAction::triggered, this, [this] { goToPage(m_preview->currentPage() + 1); });
    connect(addTool(pages, "lastPage", QStringLiteral("Last"),
                    Keys{QKeySequence(Qt::CTRL | Qt::Key_End), QKeySequence(Qt::Key_End)}),
            &QAction::triggered, this, [this] { goToPage(m_preview->pageCount()); });

    QToolBar *zoom = makeBar("zoomToolBar", QStringLiteral("Zoom"));
    connect(addTool(zoom, "zoomIn", QStringLiteral("Zoom In"),
                    QKeySequence::keyBindings(QKeySequence::ZoomIn)),
            &QAction::triggered, m_preview, [this] { m_preview->zoomIn(); });
    connect(addTool(zoom, "zoomOut", QStringLiteral("Zoom Out"),
                    QKeySequence::keyBindings(QKeySequence::ZoomOut)),
            &QAction::triggered, m_preview, [this] { m_preview->zoomOut(); });
    connect(addTool(zoom, "fitWidth", QStringLiteral("Fit Width"), Keys{}), &QAction::triggered,
            m_preview, &QPrintPreviewWidget::fitToWidth);
    connect(addTool(zoom, "wholePage", QStringLiteral("Whole Page"), Keys{}), &QAction::triggered,
            m_preview, &QPrintPreviewWidget::fitInView);

    QToolBar *output = makeBar("outputToolBar", QStringLiteral("Print and save"));
    connect(addTool(output, "print", QStringLiteral("Print..."),
                    Keys{QKeySequence(Qt::CTRL | Qt::Key_P)}),
            &QAction::triggered, this, &ReportPreviewWindow::print);
    connect(addTool(output, "saveAsPdf", QStringLiteral("Save as PDF..."),
                    Keys{QKeySequence(Qt::CTRL | Qt::Key_S)}),
            &QAction::triggered, this, &ReportPreviewWindow::askAndSaveAsPdf);
    connect(addTool(output, "close", QStringLiteral("Close"),
                    Keys{QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)}),
            &QAction::triggered, this, &QWidget::close);
}

void ReportPreviewWindow::arrangeToolBars()
{
    // The bars stand in one row where the window is wide enough, and each bar that would not
    // fit any more starts a row of its own, so that no button is hidden behind the bar's end.
    int rowWidth = 0;
    for (QToolBar *bar : std::as_const(m_toolBars)) {
        const int width = bar->sizeHint().width() + toolBarSpacing;
        const bool breakBefore = rowWidth > 0 && rowWidth + width > this->width();
        if (breakBefore != toolBarBreak(bar)) {
            removeToolBarBreak(bar);
            if (breakBefore)
                insertToolBarBreak(bar);
        }
        rowWidth = breakBefore ? width : rowWidth + width;
    }
}

void ReportPreviewWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    arrangeToolBars();
}

void ReportPreviewWindow::goToPage(int page)
{
    m_preview->setCurrentPage(qBound(1, page, qMax(1, m_preview->pageCount())));
    // The preview tells of pages reached by scrolling, not of pages it is sent to.
    showPageNumber();
}

void ReportPreviewWindow::showPageNumber()
{
    const QSignalBlocker blocker(m_page);
    m_page->setMaximum(qMax(1, m_preview->pageCount()));
    m_page->setValue(m_preview->currentPage());
    m_pageCount->setText(
        m_previewFailure.isEmpty()
            ? QStringLiteral(" of %1 ").arg(m_preview->pageCount())
            : QStringLiteral(" of %1 (%2) ").arg(m_preview->pageCount()).arg(m_previewFailure));
    arrangeToolBars(); // the page count may have widened its bar
}

void ReportPreviewWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, *m_document);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print %1").arg(m_document->definition().caption));
    ScreenFit::limitToScreen(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (const Result<> printed = m_document->print(printer); !printed)
        Messages::critical(this, printed.error());
}

void ReportPreviewWindow::askAndSaveAsPdf()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const std::optional<QString> path = SaveFileDialog::ask(
        this, QStringLiteral("Save %1 as PDF").arg(m_document->definition().caption),
        QDir(folder).filePath(m_pdfFileName), QStringLiteral("PDF files (*.pdf)"));
    if (path)
        saveAsPdf(*path);
}

void ReportPreviewWindow::saveAsPdf(const QString &path)
{
    if (const Result<> written = m_document->writePdf(path); !written) {
        Messages::critical(this, written.error());
        return;
    }
    Messages::information(
        this,
        QStringLiteral("%1 saved in %2")
            .arg(m_document->definition().caption, QDir::toNativeSeparators(path)),
        m_document->definition().caption);
}
