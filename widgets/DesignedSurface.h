#pragma once

#include <QSize>

class QScrollArea;
class QWidget;

// The surface a window's controls stand on at their designed places. It fills the window
// inside a frameless scroll area and is never smaller than the design (or, without one, than
// its controls take: a frame grown to show more grows it too): where the window is
// smaller (a scaled screen, a window manager that holds it smaller), scroll bars reach the rest,
// and the keyboard's focus brings the control it moves to into sight. The window's own
// background shows through. The window owns the surface; GUI thread only.
namespace DesignedSurface {

// Lays the scroll area over the whole of window and returns the surface to place controls on;
// an empty designedSize makes it as large as its controls take.
QWidget *make(QWidget *window, QSize designedSize);

// The scroll area of a surface made by make(), or nullptr.
QScrollArea *scrollAreaOf(const QWidget *surface);

} // namespace DesignedSurface
