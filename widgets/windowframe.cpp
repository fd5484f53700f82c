// The frame the window manager draws around a top-level window.
#include "widgets/windowframe.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace velloran {

namespace {

// Follows one window from its showing to its first expose, then reports the frame and goes.
class FrameWatch : public QObject {
 public:
  FrameWatch(QWidget* window, std::function<void(const QMargins&)> known)
      : QObject(window), window_(window), known_(std::move(known)) {
    window->installEventFilter(this);
    watchPlatformWindow();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // The platform window exists from the show on, and may be made anew when the window's
    // flags change.
    if (watched == window_ && event->type() == QEvent::Show) {
      watchPlatformWindow();
    } else if (watched == platformWindow_ && event->type() == QEvent::Expose &&
               platformWindow_->isExposed()) {
      window_->removeEventFilter(this);
      platformWindow_->removeEventFilter(this);
      deleteLater();
      known_(FrameMargins(*window_));
    }
    return false;
  }

 private:
  void watchPlatformWindow() {
    QWindow* platformWindow = window_->windowHandle();
    if (platformWindow == nullptr || platformWindow == platformWindow_) return;
    platformWindow_ = platformWindow;
    platformWindow->installEventFilter(this);
  }

  QWidget* window_;
  QPointer<QWindow> platformWindow_;
  std::function<void(const QMargins&)> known_;
};

}  // namespace

QMargins FrameMargins(const QWidget& window) {
  const QWindow* platformWindow = window.windowHandle();
  return platformWindow != nullptr ? platformWindow->frameMargins() : QMargins();
}

QRect OuterGeometry(const QWidget& window) {
  return window.geometry().marginsAdded(FrameMargins(window));
}

QSize FrameSize(const QMargins& frame) {
  return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}

void PlaceWindow(QWidget& window, const QRect& client, const QMargins& frame) {
  if (window.testAttribute(Qt::WA_WState_Created)) {
    if (window.geometry() != client) window.setGeometry(client);
    return;
  }
  window.resize(client.size());
  window.move(client.topLeft() - QPoint(frame.left(), frame.top()));
}

void WhenFrameKnown(QWidget* window, std::function<void(const QMargins& frame)> known) {
  new FrameWatch(window, std::move(known));
}

}  // namespace velloran
