// The frame the window manager draws around a top-level window: title bar and borders. Windows
// are placed by their outer size, but the window system reports the frame only once a window is
// on screen; before that, a placement works with a frame it assumes and places again when the
// real one is known.
#pragma once

#include <QMargins>
#include <QRect>
#include <functional>

class QWidget;

namespace velloran {

// The frame around window as the window system reports it now: empty before the window is
// shown, and where nothing is drawn around it.
QMargins FrameMargins(const QWidget& window);

// The window's outer rectangle, frame included, by the frame reported now.
QRect OuterGeometry(const QWidget& window);

// The width and height a frame adds to the client area.
QSize FrameSize(const QMargins& frame);

// Gives window the client area client, with frame around it. Before the window is shown, Qt
// hands the position on as the frame's, and the window manager puts its frame there whatever its
// real size; afterwards client is asked for as it is, in one request.
void PlaceWindow(QWidget& window, const QRect& client, const QMargins& frame);

// Calls known(frame) once, when window first comes on screen: by then the window manager has
// put its frame around it.
void WhenFrameKnown(QWidget* window, std::function<void(const QMargins& frame)> known);

}  // namespace velloran
