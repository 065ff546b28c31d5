#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QSize>

class QWidget;

// Keeps a top-level window of a fixed designed size on the screen it opens on: the window
// takes its designed size where that fits the screen's free area with the window's frame, and
// otherwise the room there is (its controls scroll on their DesignedSurface), and it is placed
// so that its title bar and all of it are on that screen. It fits the window again once the
// window manager has framed it, and when it moves to another screen. The window owns it; GUI
// thread only.
class ScreenFit : public QObject
{
public:
    enum class Place {
        Centred,     // in the middle of the screen's free area
        FromTopLeft, // at an offset from the screen's top left corner
    };

    // window is fixed-size and top-level; its controls stand on a surface of designedSize.
    static ScreenFit *apply(QWidget *window, QSize designedSize, Place place,
                            QPoint offset = QPoint());

    // The client size that a window with a window manager's frame has on its screen's free area.
    static QSize roomFor(const QWidget *window);
    // A dialog laid out by Qt (a file or print dialog) opens no larger than its screen allows,
    // though never below the least size it can be used at.
    static void limitToScreen(QWidget *dialog);

    // The client size a window of the designed size takes in room: where one side is cut,
    // the other side grows by the scroll bar that then appears, as far as the room allows.
    static QSize fittedSize(QSize designed, QSize room, int scrollBarExtent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ScreenFit(QWidget *window, QSize designedSize, Place place, QPoint offset);
    // The window's frame as the window manager draws it, or a title bar's estimate before.
    QMargins frameMargins() const;
    void fit(bool place);

    QWidget *m_window;
    QSize m_designed;
    Place m_place;
    QPoint m_offset;
    QMargins m_margins;
    bool m_watchingScreen = false;
};
