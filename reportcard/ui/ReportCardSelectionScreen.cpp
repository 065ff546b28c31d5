#include "reportcard/ui/ReportCardSelectionScreen.h"

#include "fonts/UiFonts.h"
#include "reportcard/ReportCard.h"
#include "reportcard/ui/FileNamePart.h"
#include "reportcard/ui/PrintAllController.h"
#include "reportcard/ui/ReportPreviewWindow.h"
#include "widgets/AccessibleNames.h"
#include "widgets/Controls.h"
#include "widgets/DesignedSurface.h"
#include "widgets/Messages.h"
#include "widgets/ScreenFit.h"
#include "widgets/Twips.h"
#include "widgets/WaitCursor.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

const QColor backColour(224, 224, 224);

QFont listFont(bool bold = false)
{
    return UiFonts::font(QStringLiteral("Arial"), 9.75, bold);
}

QLabel *addCaption(QWidget *parent, const char *name, const QString &text, QRect geometry)
{
    QLabel *caption = Controls::label(parent, name, text, geometry, listFont(true));
    caption->setAutoFillBackground(true);
    return caption;
}

QComboBox *addList(QWidget *parent, const char *name, QRect geometry)
{
    return Controls::place<QComboBox>(parent, name, geometry, listFont());
}

QPushButton *addButton(QWidget *parent, const char *name, const QString &caption, QRect geometry)
{
    auto *button = Controls::place<QPushButton>(parent, name, geometry, listFont(true));
    button->setText(caption);
    return button;
}

// An empty first entry, then one entry per text; nothing at all when there are no texts.
void fill(QComboBox *list, const QStringList &texts)
{
    if (texts.isEmpty())
        return;
    list->addItem(QString());
    list->addItems(texts);
}

} // namespace

ReportCardSelectionScreen::ReportCardSelectionScreen(QWidget *parent)
    : QWidget(parent),
      m_printAll(std::make_unique<PrintAllController>(this, [this] { return m_cardStore.open(); }))
{
    setObjectName(QStringLiteral("frmSchRptCard"));
    setWindowTitle(QStringLiteral("Print School Report Card"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, backColour);
    setPalette(colours);
    setAutoFillBackground(true);
    const QSize designed(Twips::toPixels(13485), Twips::toPixels(8325));
    m_surface = DesignedSurface::make(this, designed);
    buildControls();
    ScreenFit::apply(this, designed, ScreenFit::Place::Centred);
    listBlocks();
}

ReportCardSelectionScreen::~ReportCardSelectionScreen() = default;

void ReportCardSelectionScreen::buildControls()
{
    QLabel *blockCaption = addCaption(m_surface, "Label1", QStringLiteral("PE Block :"),
                                      Twips::rect(120, 480, 1695, 375));
    m_blockList = addList(m_surface, "cmb_peblk", Twips::rect(1920, 480, 4695, 360));
    QLabel *managementCaption = addCaption(m_surface, "Label3", QStringLiteral("Management :"),
                                           Twips::rect(120, 1080, 1695, 375));
    m_managementList = addList(m_surface, "cmb_mgt", Twips::rect(1920, 1080, 4455, 360));
    QLabel *schoolCaption = addCaption(m_surface, "Label2", QStringLiteral("Select School :"),
                                       Twips::rect(120, 1680, 1695, 255));
    m_schoolList = addList(m_surface, "cmb_schools", Twips::rect(1920, 1680, 10935, 360));
    AccessibleNames::nameByCaption(m_blockList, blockCaption);
    AccessibleNames::nameByCaption(m_managementList, managementCaption);
    AccessibleNames::nameByCaption(m_schoolList, schoolCaption);
    m_closeButton = addButton(m_surface, "cmd_close", QStringLiteral("Close"),
                              Twips::rect(6720, 480, 1455, 375));
    m_printAllButton = addButton(m_surface, "cmd_Print", QStringLiteral("Print All "),
                                 Twips::rect(8400, 480, 1815, 375));
    m_showCardButton = addButton(m_surface, "cmd_rptcard", QStringLiteral("Show Report Card"),
                                 Twips::rect(10440, 480, 2415, 375));

    connect(m_blockList, &QComboBox::activated, this,
            &ReportCardSelectionScreen::listManagementsOfBlock);
    connect(m_managementList, &QComboBox::activated, this,
            &ReportCardSelectionScreen::listSchoolsOfManagement);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_showCardButton, &QPushButton::clicked, this,
            &ReportCardSelectionScreen::showReportCard);
    connect(m_printAllButton, &QPushButton::clicked, this, &ReportCardSelectionScreen::printAll);
    // However the block list changes, Print All follows it.
    connect(m_blockList, &QComboBox::currentIndexChanged, this,
            &ReportCardSelectionScreen::enablePrintAll);
}

template <typename T> bool ReportCardSelectionScreen::failed(const Result<T> &outcome)
{
    if (outcome)
        return false;
    Messages::critical(this, outcome.error());
    return true;
}

void ReportCardSelectionScreen::listBlocks()
{
    m_blockList->clear();
    m_printAllButton->setEnabled(false);
    m_schoolList->clear();
    m_managementList->clear();
    const Result<QString> store = m_store.open();
    if (failed(store))
        return;
    const Result<QStringList> blocks = ReportCardQueries::blocks(*store);
    if (failed(blocks))
        return;
    fill(m_blockList, *blocks);
    if (m_blockList->count() > 0) {
        m_blockList->setCurrentIndex(0);
        listManagementsOfBlock();
    }
}

void ReportCardSelectionScreen::listManagementsOfBlock()
{
    m_schoolList->clear();
    m_managementList->clear();
    const Result<QString> store = m_store.open();
    if (failed(store))
        return;
    const Result<QStringList> managements =
        ReportCardQueries::managements(*store, m_blockList->currentText());
    if (failed(managements))
        return;
    fill(m_managementList, *managements);
}

void ReportCardSelectionScreen::listSchoolsOfManagement()
{
    m_schoolList->clear();
    const Result<QString> store = m_store.open();
    if (failed(store))
        return;
    const Result<QList<ReportCardQueries::School>> schools = ReportCardQueries::schools(
        *store, {m_blockList->currentText(), m_managementList->currentText()});
    if (failed(schools))
        return;
    if (schools->isEmpty())
        return;
    m_schoolList->addItem(QString());
    for (const ReportCardQueries::School &school : *schools)
        m_schoolList->addItem(school.text, school.code);
}

void ReportCardSelectionScreen::showReportCard()
{
    if (m_blockList->currentText().trimmed().isEmpty()) {
        Messages::information(this, QStringLiteral("Select PE Block Please"),
                              QStringLiteral("Field Required"));
        m_blockList->setFocus();
        m_blockList->showPopup();
        return;
    }
    if (m_schoolList->currentText().trimmed().isEmpty()) {
        Messages::information(this, QStringLiteral("Select School Please"),
                              QStringLiteral("Field Required"));
        m_schoolList->setFocus();
        m_schoolList->showPopup();
        return;
    }
    const QString schoolCode = m_schoolList->currentData().toString();
    // The card reads the main window's second store connection while the main window has it.
    const Result<QString> store = m_cardStore.open();
    if (failed(store))
        return;
    WaitCursor wait;
    const Result<std::unique_ptr<ReportCard>> card = ReportCard::create(*store, schoolCode);
    wait.restore();
    if (failed(card))
        return;
    auto *window = new ReportPreviewWindow((*card)->document());
    window->setPdfFileName(QStringLiteral("report-card-%1.pdf").arg(fileNamePart(schoolCode)));
    window->showCascaded();
}

void ReportCardSelectionScreen::enablePrintAll()
{
    // The first entry of the block list is the empty one: no block chosen.
    m_printAllButton->setEnabled(m_blockList->currentIndex() > 0);
}

ReportCardQueries::SchoolFilter ReportCardSelectionScreen::printAllSelection() const
{
    ReportCardQueries::SchoolFilter selection;
    selection.block = m_blockList->currentText();
    // The management list's first, empty entry means every management of the block; schools
    // whose management is empty text have an empty entry of their own after it.
    if (m_managementList->currentIndex() > 0)
        selection.management = m_managementList->currentText();
    return selection;
}

void ReportCardSelectionScreen::printAll()
{
    m_printAll->printAll(printAllSelection());
}

void ReportCardSelectionScreen::printAllToPdf(const QString &path)
{
    m_printAll->printToPdf(printAllSelection(), path);
}

PrintAllRun *ReportCardSelectionScreen::printAllRun() const
{
    return m_printAll->run();
}
