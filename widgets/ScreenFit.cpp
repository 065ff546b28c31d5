#include "widgets/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// A window manager's frame before it is known: a title bar and thin borders.
const QMargins estimatedFrame(4, 30, 4, 4);

// Moves frame by as little as keeps it inside area; where it is larger, its top left stays in.
QRect keptInside(QRect frame, const QRect &area)
{
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    return frame;
}

} // namespace

ScreenFit *ScreenFit::apply(QWidget *window, QSize designedSize, Place place, QPoint offset)
{
    auto *fit = new ScreenFit(window, designedSize, place, offset);
    fit->fit(true);
    return fit;
}

ScreenFit::ScreenFit(QWidget *window, QSize designedSize, Place place, QPoint offset)
    : QObject(window), m_window(window), m_designed(designedSize), m_place(place), m_offset(offset)
{
    window->installEventFilter(this);
}

QSize ScreenFit::fittedSize(QSize designed, QSize room, int scrollBarExtent)
{
    QSize size = designed;
    const bool narrower = size.width() > room.width();
    if (narrower) {
        size.setWidth(room.width());
        size.setHeight(size.height() + scrollBarExtent);
    }
    if (size.height() > room.height()) {
        size.setHeight(room.height());
        if (!narrower)
            size.setWidth(std::min(size.width() + scrollBarExtent, room.width()));
    }
    return size.expandedTo(QSize(1, 1));
}

QSize ScreenFit::roomFor(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return QSize();
    const QRect free = screen->availableGeometry();
    return QSize(free.width() - estimatedFrame.left() - estimatedFrame.right(),
                 free.height() - estimatedFrame.top() - estimatedFrame.bottom());
}

void ScreenFit::limitToScreen(QWidget *dialog)
{
    const QSize room = roomFor(dialog);
    if (room.isEmpty())
        return;
    const QSize size = dialog->size().isValid() && dialog->testAttribute(Qt::WA_Resized)
                           ? dialog->size()
                           : dialog->sizeHint();
    dialog->resize(size.boundedTo(room).expandedTo(dialog->minimumSizeHint()));
}

QMargins ScreenFit::frameMargins() const
{
    const QWindow *handle = m_window->windowHandle();
    if (handle && m_window->isVisible()) {
        const QMargins framed = handle->frameMargins();
        if (!framed.isNull())
            return framed;
    }
    return estimatedFrame;
}

void ScreenFit::fit(bool place)
{
    const QScreen *screen = m_window->screen();
    if (!screen)
        return;
    m_margins = frameMargins();
    const QRect free = screen->availableGeometry();
    const QSize room(free.width() - m_margins.left() - m_margins.right(),
                     free.height() - m_margins.top() - m_margins.bottom());
    const int scrollBar = m_window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize size = fittedSize(m_designed, room, scrollBar);
    m_window->setFixedSize(size);

    QRect frame(m_window->pos(), size.grownBy(m_margins));
    if (place) {
        if (m_place == Place::Centred)
            frame.moveCenter(free.center());
        else
            frame.moveTopLeft(screen->geometry().topLeft() + m_offset);
    }
    m_window->move(keptInside(frame, free).topLeft());
}

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        if (!m_watchingScreen && m_window->windowHandle()) {
            m_watchingScreen = true;
            connect(m_window->windowHandle(), &QWindow::screenChanged, this,
                    [this] { fit(false); });
        }
        fit(true);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // The window manager has framed the window: fit it to the frame it really has.
        if (m_window->isVisible() && frameMargins() != m_margins)
            fit(true);
        break;
    default:
        break;
    }
    return false;
}
