// The keyboard focus shown on a list that has no line of its own to show it on.
#include "widgets/focusframe.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace velloran {

namespace {

// Paints over the list once the list has painted itself.
class FocusFrame : public QObject {
 public:
  explicit FocusFrame(QAbstractItemView* view)
      : QObject(view), view_(view), viewport_(view->viewport()) {
    viewport_->installEventFilter(this);
    view->installEventFilter(this);
    // A scroll moves what is drawn, the frame with it: the edge is drawn again instead.
    for (QScrollBar* bar : {view->horizontalScrollBar(), view->verticalScrollBar()})
      connect(bar, &QScrollBar::valueChanged, this, [this] {
        if (shown_) viewport_->update();
      });
  }

  // Looks at the event's type before anything else: a list being destroyed still sends some
  // (the focus leaving it), and must not be asked anything then.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
      if (watched == view_) viewport_->update();
      return false;
    }
    if (type != QEvent::Paint || watched != viewport_ || painting_) return false;
    const bool needed = Needed();
    // A paint of a few lines (the current one moving) may start or end the frame: the whole
    // edge follows.
    if (needed != shown_) {
      shown_ = needed;
      viewport_->update();
    }
    if (!needed) return false;
    painting_ = true;
    QCoreApplication::sendEvent(viewport_, event);
    painting_ = false;
    QPainter painter(viewport_);
    QStyleOptionFocusRect option;
    option.initFrom(view_);
    option.rect = viewport_->rect().adjusted(1, 1, -1, -1);
    option.backgroundColor = view_->palette().color(QPalette::Base);
    view_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, view_);
    return true;
  }

 private:
  bool Needed() const {
    if (!view_->hasFocus()) return false;
    const QModelIndex current = view_->currentIndex();
    return !current.isValid() || !viewport_->rect().intersects(view_->visualRect(current));
  }

  QAbstractItemView* view_;
  QWidget* viewport_;
  bool painting_ = false;
  bool shown_ = false;
};

}  // namespace

void ShowFocusWhenNoLineDoes(QAbstractItemView* view) { new FocusFrame(view); }

}  // namespace velloran
