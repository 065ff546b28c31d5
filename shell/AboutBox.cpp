#include "shell/AboutBox.h"

#include "fonts/UiFonts.h"
#include "shell/ShellResources.h"
#include "widgets/AccessibleNames.h"
#include "widgets/ColouredButton.h"
#include "widgets/Controls.h"
#include "widgets/DesignedSurface.h"
#include "widgets/ScreenFit.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

namespace {
// One credit label of the About box as designed: its name, text, place and font. Fixed data,
// read by the box on the GUI thread.
struct LabelDesign
{
    const char *name;
    const char *settingKey; // credit lines are configuration of the installation
    const char *text;
    int left, top, width, height;
    const char *face;
    double points;
    bool bold;
    QColor colour;
    Qt::Alignment alignment;
};

const LabelDesign labels[] = {
    {"lblTITLE", nullptr, "Software for Generating ZORUD Information", 1440, 480, 3495, 615,
     "Comic Sans MS", 12, false, QColor(192, 64, 0), Qt::AlignHCenter | Qt::AlignTop},
    {"lblMEMBER1", nullptr, "Developed By  :", 120, 1640, 1455, 255, "Comic Sans MS", 9, false,
     QColor(0, 128, 0), Qt::AlignRight | Qt::AlignTop},
    {"lblMEMBER2_0", "developingUnit", "Data Cell, Education Department", 1680, 1680, 2895, 255,
     "MS Sans Serif", 8.25, true, QColor(128, 128, 255), Qt::AlignLeft | Qt::AlignTop},
    {"lblMEMBER2_1", "supportGroup", "School Data Support Group", 1680, 1920, 2895, 255,
     "MS Sans Serif", 8.25, true, QColor(0, 128, 0), Qt::AlignLeft | Qt::AlignTop},
    {"lblDEVAT2", nullptr, "KEP Authority, Veldra", 1680, 2280, 3375, 495, "MS Sans Serif", 8.25,
     true, QColor(128, 128, 255), Qt::AlignLeft | Qt::AlignTop},
    {"lblOPSYS1", nullptr, "E-Mail :", 480, 2800, 1095, 255, "Comic Sans MS", 9, false,
     QColor(0, 128, 0), Qt::AlignRight | Qt::AlignTop},
    {"lblOPSYS2", "email", "datacell@kep.invalid", 1680, 2820, 2295, 285, "MS Sans Serif", 8.25,
     true, QColor(128, 128, 255), Qt::AlignLeft | Qt::AlignTop},
    {"Label1", "telephone", "Tel. 0000-000000", 1680, 3070, 1815, 255, "MS Sans Serif", 8.25, true,
     QColor(128, 128, 255), Qt::AlignLeft | Qt::AlignTop},
};

QPixmap picture(const QColor &colour)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.drawEllipse(2, 2, 28, 28);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawLine(6, 16, 26, 16);
    painter.drawLine(16, 6, 16, 26);
    return pixmap;
}
} // namespace

AboutBox::AboutBox(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmABOUT"));
    setWindowTitle(QStringLiteral("About This Package ......"));
    setWindowIcon(programIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    const QSize designed(Twips::toPixels(4980), Twips::toPixels(4080));
    m_surface = DesignedSurface::make(this, designed);

    buildLabels();
    buildLines();

    m_canadaPicture = new QLabel(m_surface);
    m_canadaPicture->setObjectName(QStringLiteral("imgCANADA"));
    m_canadaPicture->setPixmap(picture(QColor(200, 30, 30)));
    AccessibleNames::name(m_canadaPicture, QStringLiteral("Moving picture"));
    m_usaPicture = new QLabel(m_surface);
    m_usaPicture->setObjectName(QStringLiteral("imgUSA"));
    m_usaPicture->setPixmap(picture(QColor(30, 60, 160)));
    AccessibleNames::name(m_usaPicture, QStringLiteral("Moving picture"));
    m_canada = {120, true};
    m_usa = {840, false};
    placePictures();

    m_closeButton = ColouredButton::make(
        m_surface, "cmdEXIT", QStringLiteral("CLOSE"), Twips::rect(3960, 3480, 855, 400),
        ColouredButton::paleBlue, UiFonts::font(QStringLiteral("MS Sans Serif"), 8.25, true));
    m_closeButton->installEventFilter(this);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);

    m_animationTimer = new QTimer(this);
    m_animationTimer->setObjectName(QStringLiteral("Timer1"));
    m_animationTimer->setInterval(100);
    connect(m_animationTimer, &QTimer::timeout, this, &AboutBox::movePictures);
    m_animationTimer->start();
    ScreenFit::apply(this, designed, ScreenFit::Place::FromTopLeft,
                     QPoint(Twips::toPixels(3300), Twips::toPixels(1400)));
}

void AboutBox::buildLabels()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("About"));
    for (const LabelDesign &design : labels) {
        QString text = QString::fromUtf8(design.text);
        if (design.settingKey)
            text = settings.value(QLatin1StringView(design.settingKey), text).toString();
        auto *label = Controls::label(
            m_surface, design.name, text,
            Twips::rect(design.left, design.top, design.width, design.height),
            UiFonts::font(QLatin1StringView(design.face), design.points, design.bold));
        label->setAlignment(design.alignment);
        label->setWordWrap(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, design.colour);
        label->setPalette(palette);
    }
}

void AboutBox::placePictures()
{
    m_canadaPicture->setGeometry(Twips::rect(240, m_canada.top, 480, 480));
    m_usaPicture->setGeometry(Twips::rect(720, m_usa.top, 480, 480));
}

void AboutBox::movePictures()
{
    m_canada.tick();
    m_usa.tick();
    placePictures();
}

void AboutBox::buildLines()
{
    const QColor highlightText = QApplication::palette().color(QPalette::HighlightedText);
    const QColor workspace = QApplication::palette().color(QPalette::Dark);
    const struct
    {
        const char *name;
        int y;
        QColor colour;
    } lines[] = {{"Line4", 1440, highlightText},
                 {"Line3", 1455, workspace},
                 {"Line1", 3360, workspace},
                 {"Line2", 3460, highlightText}};
    for (const auto &design : lines) {
        auto *line = Controls::place<QFrame>(
            m_surface, design.name, QRect(0, Twips::toPixels(design.y), Twips::toPixels(5040), 1));
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, design.colour);
        line->setPalette(palette);
        line->setAutoFillBackground(true);
    }
}

bool AboutBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_closeButton && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            close();
        return true; // any other key does nothing
    }
    return QWidget::eventFilter(watched, event);
}
