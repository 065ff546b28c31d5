#include "shell/MainWindow.h"

#include "database/ConnectionNames.h"
#include "export/ui/SpreadsheetExportAction.h"
#include "fonts/UiFonts.h"
#include "shell/LauncherWindow.h"
#include "shell/ShellResources.h"
#include "source/LogonState.h"
#include "store/LocalStore.h"
#include "widgets/ColouredButton.h"
#include "widgets/Messages.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
MainWindow *loadedMain = nullptr;
}

MainWindow *MainWindow::instance()
{
    return loadedMain;
}

Result<MainWindow *> MainWindow::load()
{
    if (loadedMain)
        return loadedMain;
    auto *main = new MainWindow();
    if (const Result<> opened = main->openStore(); !opened) {
        main->closeConnections();
        delete main;
        return Failure{opened.error()};
    }
    loadedMain = main;
    // Sized to the screen as well, for desktops whose window manager does not maximise.
    if (const QScreen *screen = main->screen())
        main->setGeometry(screen->availableGeometry());
    main->showMaximized();
    return main;
}

void MainWindow::reportStoreFailure(QWidget *parent, const QString &error)
{
    Messages::critical(parent, error);
}

MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("Main"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(programIcon());
    resize(Twips::toPixels(11700), Twips::toPixels(6090));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *buttonStrip = new QWidget(central);
    buttonStrip->setObjectName(QStringLiteral("Picture1"));
    buttonStrip->setFixedHeight(Twips::toPixels(2055));
    m_exportButton =
        ColouredButton::make(buttonStrip, "exp2excel", QStringLiteral("Export Data To Excel"),
                             Twips::rect(4440, 120, 3735, 1455), ColouredButton::paleBlue,
                             UiFonts::font(QStringLiteral("MS Sans Serif"), 12, true));
    connect(m_exportButton, &QPushButton::clicked, this, &MainWindow::exportToSpreadsheet);

    m_mdiArea = new QMdiArea(central);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    m_mdiArea->setBackground(QApplication::palette().brush(QPalette::Dark));

    layout->addWidget(buttonStrip);
    layout->addWidget(m_mdiArea, 1);
    setCentralWidget(central);
}

MainWindow::~MainWindow()
{
    if (loadedMain == this)
        loadedMain = nullptr;
}

Result<> MainWindow::openStore()
{
    setWindowTitle(QStringLiteral("KEP Authority, Veldra"));
    return LocalStore::open(ConnectionNames::mainWindowStore).and_then([] {
        return LocalStore::open(ConnectionNames::reportCardStore, StoreLocation::current(),
                                LocalStore::Access::ReadOnly);
    });
}

void MainWindow::closeConnections()
{
    LocalStore::close(ConnectionNames::reportCardStore);
    LocalStore::close(ConnectionNames::mainWindowStore);
    LogonState::current().endSourceLogon();
}

void MainWindow::showChild(QWidget *child)
{
    QMdiSubWindow *window = m_mdiArea->addSubWindow(child);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
    child->setFocus();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Children unload first; one that refuses keeps the main window open.
    m_mdiArea->closeAllSubWindows();
    if (!m_mdiArea->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    closeConnections();
    if (loadedMain == this)
        loadedMain = nullptr;
    event->accept();
    // The launcher, when it is still open, is in front again.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<LauncherWindow *>(window) && window->isVisible()) {
            window->raise();
            window->activateWindow();
        }
    }
}

void MainWindow::exportToSpreadsheet()
{
    runSpreadsheetExport(this);
}
