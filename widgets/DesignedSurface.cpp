#include "widgets/DesignedSurface.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Never smaller than the design; a surface without a designed size is as large as its controls
// take as they stand now, with the margin at their top left kept at their bottom right too, so
// that a frame that grows to show more grows the scrolled area with it.
class Surface : public QWidget
{
public:
    explicit Surface(QSize designedSize) : m_designed(designedSize)
    {
        setObjectName(QStringLiteral("designedSurface"));
        setAutoFillBackground(false);
        setMinimumSize(designedSize);
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded && m_designed.isEmpty()) {
            if (auto *control = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
                control->installEventFilter(this);
        }
        return QWidget::event(event);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            holdControls();
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    void holdControls()
    {
        const QRect controls = childrenRect();
        const QSize taken = controls.isEmpty()
                                ? QSize()
                                : QSize(controls.right() + 1 + std::max(0, controls.left()),
                                        controls.bottom() + 1 + std::max(0, controls.top()));
        setMinimumSize(taken);
    }

    QSize m_designed;
};

// Keeps the control that gets the keyboard's focus in sight: a scroll area only follows focus
// that Tab moves, not focus given by the program (Enter in a box, a message that names a box).
class FocusFollower : public QObject
{
public:
    explicit FocusFollower(QScrollArea *area) : QObject(area), m_area(area)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now && m_area->widget() && m_area->widget()->isAncestorOf(now))
                m_area->ensureWidgetVisible(now, 8, 8);
        });
    }

private:
    QScrollArea *m_area;
};

} // namespace

QWidget *DesignedSurface::make(QWidget *window, QSize designedSize)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *area = new QScrollArea(window);
    area->setObjectName(QStringLiteral("designedSurfaceArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus); // Tab goes from control to control, not to the area
    area->setWidgetResizable(true);
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    layout->addWidget(area);

    auto *surface = new Surface(designedSize);
    area->setWidget(surface);
    new FocusFollower(area);
    return surface;
}

QScrollArea *DesignedSurface::scrollAreaOf(const QWidget *surface)
{
    for (QWidget *up = surface ? surface->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(up))
            return area;
    }
    return nullptr;
}
