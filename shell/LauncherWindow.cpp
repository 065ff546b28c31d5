#include "shell/LauncherWindow.h"

#include "fonts/UiFonts.h"
#include "reportcard/ui/ReportCardSelectionScreen.h"
#include "shell/AboutBox.h"
#include "shell/MainWindow.h"
#include "shell/OpenSourceAndScreen.h"
#include "shell/ShellResources.h"
#include "source/SourceConnectionString.h"
#include "widgets/AccessibleNames.h"
#include "widgets/ColouredButton.h"
#include "widgets/Controls.h"
#include "widgets/DesignedSurface.h"
#include "widgets/Messages.h"
#include "widgets/ScreenFit.h"
#include "widgets/Twips.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
using ColouredButton::orange;
using ColouredButton::paleBlue;
const QColor lightBlue(128, 128, 255);
const QColor brown(128, 64, 0);
const QColor titleColour(192, 64, 0);
const QColor lineColour(64, 64, 64);

QString colourCss(const QColor &colour)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, QRect geometry)
{
    auto *label = Controls::label(parent, name, text, geometry,
                                  UiFonts::font(QStringLiteral("Times New Roman"), 12, true));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colourCss(brown)));
    return label;
}

QGroupBox *makeFrame(QWidget *parent, const char *name, const QString &title, QRect geometry)
{
    auto *frame = Controls::place<QGroupBox>(parent, name, geometry,
                                             UiFonts::font(QStringLiteral("Tahoma"), 8.25, true));
    frame->setTitle(title);
    frame->setStyleSheet(
        QStringLiteral("QGroupBox { color: %1; border: 1px solid rgb(160,160,160);"
                       " margin-top: 0.6em; } QGroupBox::title { subcontrol-origin:"
                       " margin; left: 6px; padding: 0 2px; }")
            .arg(colourCss(brown)));
    return frame;
}
} // namespace

LauncherWindow::LauncherWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmLogon"));
    setWindowTitle(QStringLiteral("Logon"));
    setWindowIcon(programIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    // Left only through its own buttons: no close, minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    const QSize designed(Twips::toPixels(7560), Twips::toPixels(4215));
    m_surface = DesignedSurface::make(this, designed);

    buildBoxes();
    buildButtons();
    setTabOrderOfControls();
    ScreenFit::apply(this, designed, ScreenFit::Place::Centred);
}

void LauncherWindow::buildBoxes()
{
    QLabel *userIdCaption = makeLabel(m_surface, "Label1", QStringLiteral("User ID :"),
                                      Twips::rect(240, 240, 1335, 375));
    QLabel *passwordCaption = makeLabel(m_surface, "Label2", QStringLiteral("Password :"),
                                        Twips::rect(360, 840, 1215, 375));
    QLabel *databaseCaption = makeLabel(m_surface, "Label3", QStringLiteral("Database :"),
                                        Twips::rect(240, 1440, 1335, 375));

    // Pale-blue panels behind the boxes, offset right and down: a drop shadow for each box.
    const char *shadowNames[] = {"Label4", "Label5", "Label6"};
    const int shadowTops[] = {360, 960, 1560};
    for (int i = 0; i < 3; ++i) {
        auto *shadow = Controls::place<QLabel>(m_surface, shadowNames[i],
                                               Twips::rect(2040, shadowTops[i], 1575, 375));
        shadow->setStyleSheet(QStringLiteral("background-color: %1;").arg(colourCss(paleBlue)));
    }

    auto makeBox = [this](const char *name, int top) {
        auto *box =
            Controls::place<QLineEdit>(m_surface, name, Twips::rect(1680, top, 1815, 375),
                                       UiFonts::font(QStringLiteral("MS Sans Serif"), 9.75, true));
        // A password box shows a "*" for each character, whatever the style would draw.
        box->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; border: 1px solid "
                                          "rgb(64,64,64); lineedit-password-character: 42; }")
                               .arg(colourCss(lightBlue)));
        box->installEventFilter(this);
        box->raise();
        return box;
    };
    m_userIdBox = makeBox("txtUserId", 240);
    m_passwordBox = makeBox("txtPassword", 840);
    m_passwordBox->setEchoMode(QLineEdit::Password);
    m_databaseBox = makeBox("txtDatabase", 1440);
    m_databaseBox->setToolTip(QStringLiteral("The Oracle service (server) name"));
    AccessibleNames::nameByCaption(m_userIdBox, userIdCaption);
    AccessibleNames::nameByCaption(m_passwordBox, passwordCaption);
    AccessibleNames::nameByCaption(m_databaseBox, databaseCaption);
}

void LauncherWindow::buildButtons()
{
    const QFont logonFont = UiFonts::font(QStringLiteral("Comic Sans MS"), 12);
    const QFont frameFont = UiFonts::font(QStringLiteral("Comic Sans MS"), 9.75, true);

    makeFrame(m_surface, "Frame2", QStringLiteral("UserID AND Password Required"),
              Twips::rect(4080, 240, 3375, 2055));
    m_transferButton =
        ColouredButton::make(m_surface, "cmdtrans", QStringLiteral("Data Transmission"),
                             Twips::rect(4440, 720, 2685, 465), orange, logonFont);
    m_transferButton->setToolTip(
        QStringLiteral("From Oracle Database(TAVO) To Access Database(TAVOVL)"));
    m_viewTablesButton =
        ColouredButton::make(m_surface, "cmdview", QStringLiteral("View TAVO Tables"),
                             Twips::rect(4440, 1440, 2655, 435), paleBlue, logonFont);

    auto *title = Controls::label(
        m_surface, "Label7",
        QStringLiteral("Customised Software for U-TAVO Data Generation by KEPA-Veldra"),
        Twips::rect(120, 2520, 7335, 255), frameFont);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(colourCss(titleColour)));
    // The dark grey separator under the title.
    auto *line =
        Controls::place<QFrame>(m_surface, "Line1",
                                QRect(QPoint(Twips::toPixels(90), Twips::toPixels(2760)),
                                      QPoint(Twips::toPixels(7440), Twips::toPixels(2760))));
    line->setStyleSheet(QStringLiteral("background-color: %1;").arg(colourCss(lineColour)));

    QGroupBox *frame1 =
        makeFrame(m_surface, "Frame1", QStringLiteral("UserID AND Password Not Required"),
                  Twips::rect(120, 3120, 7335, 855));
    m_reportCardButton =
        ColouredButton::make(frame1, "cmd_reports", QStringLiteral("School Report Card"),
                             Twips::rect(120, 360, 2295, 400), orange, frameFont);
    m_aboutButton = ColouredButton::make(frame1, "cmd_about", QStringLiteral("DEVELOPED BY"),
                                         Twips::rect(2400, 360, 1815, 400), paleBlue, frameFont);
    m_exportButton = ColouredButton::make(frame1, "Export2Excel", QStringLiteral("Export to Excel"),
                                          Twips::rect(4200, 360, 1935, 400), orange, frameFont);
    m_exitButton = ColouredButton::make(frame1, "cmdCancel", QStringLiteral("EXIT"),
                                        Twips::rect(6120, 360, 1095, 400), paleBlue, frameFont);

    connect(m_reportCardButton, &QPushButton::clicked, this,
            &LauncherWindow::openReportCardSelection);
    connect(m_exportButton, &QPushButton::clicked, this, &LauncherWindow::openMainWindowForExport);
    connect(m_aboutButton, &QPushButton::clicked, this, &LauncherWindow::showAboutBox);
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_viewTablesButton, &QPushButton::clicked, this, &LauncherWindow::logOnAndBrowseTables);
    connect(m_transferButton, &QPushButton::clicked, this, &LauncherWindow::logOnAndTransfer);
}

void LauncherWindow::setTabOrderOfControls()
{
    QWidget *order[] = {m_userIdBox,      m_passwordBox,      m_databaseBox,
                        m_transferButton, m_viewTablesButton, m_reportCardButton,
                        m_aboutButton,    m_exportButton,     m_exitButton};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    m_userIdBox->setFocus();
}

bool LauncherWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QWidget *next = watched == m_userIdBox     ? static_cast<QWidget *>(m_passwordBox)
                            : watched == m_passwordBox ? static_cast<QWidget *>(m_databaseBox)
                            : watched == m_databaseBox ? static_cast<QWidget *>(m_transferButton)
                                                       : nullptr;
            if (next) {
                next->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LauncherWindow::openReportCardSelection()
{
    const Result<MainWindow *> main = MainWindow::load();
    if (!main) {
        MainWindow::reportStoreFailure(this, main.error());
        return;
    }
    close();
    (*main)->show();
    auto *selection = new ReportCardSelectionScreen();
    selection->show();
}

void LauncherWindow::openMainWindowForExport()
{
    const Result<MainWindow *> main = MainWindow::load();
    if (!main) {
        MainWindow::reportStoreFailure(this, main.error());
        return;
    }
    (*main)->show();
    close();
}

void LauncherWindow::showAboutBox()
{
    // Pressed again while the box is open, the same box comes to the front.
    if (!m_aboutBox)
        m_aboutBox = new AboutBox();
    m_aboutBox->show();
    m_aboutBox->raise();
    m_aboutBox->activateWindow();
}

void LauncherWindow::logOnAndBrowseTables()
{
    logOnToSource(LogonState::Screen::SchemaBrowser);
}

void LauncherWindow::logOnAndTransfer()
{
    logOnToSource(LogonState::Screen::Transfer);
}

void LauncherWindow::logOnToSource(LogonState::Screen screen)
{
    using SourceConnectionString::trimBlanks;
    LogonState &state = LogonState::current();
    state.setScreen(screen);
    state.setLogon(trimBlanks(m_userIdBox->text()), trimBlanks(m_passwordBox->text()),
                   trimBlanks(m_databaseBox->text()));
    state.endSourceLogon();

    if (m_userIdBox->text().isEmpty()) {
        Messages::exclamation(this, QStringLiteral("Please Enter USER ID"),
                              QStringLiteral("Logon"));
        m_userIdBox->setFocus();
        return;
    }
    if (m_passwordBox->text().isEmpty()) {
        Messages::exclamation(this, QStringLiteral("Please Enter Password"),
                              QStringLiteral("Logon"));
        m_passwordBox->setFocus();
        return;
    }
    if (const Result<LogonEnd> ended = openSourceAndScreen(m_databaseBox->text().isEmpty()); !ended)
        failLogon(ended.error());
}

void LauncherWindow::failLogon(const QString &error)
{
    Messages::critical(this, error);
    m_userIdBox->clear();
    m_passwordBox->clear();
    m_databaseBox->clear();
    m_userIdBox->setFocus();
}
