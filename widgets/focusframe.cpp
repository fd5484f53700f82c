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
  explicit FocusFrame(QAbstractItemView* view) : QObject(view), view_(view) {
    view->viewport()->installEventFilter(this);
    view->installEventFilter(this);
    // A scroll moves what is drawn, the frame with it: the edge is drawn again instead.
    for (QScrollBar* bar : {view->horizontalScrollBar(), view->verticalScrollBar()})
      connect(bar, &QScrollBar::valueChanged, this, [this] {
        if (shown_) view_->viewport()->update();
      });
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    QWidget* viewport = view_->viewport();
    if (watched == view_) {
      if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) viewport->update();
      return false;
    }
    if (watched != viewport || event->type() != QEvent::Paint || painting_) return false;
    const bool needed = Needed();
    // A paint of a few lines (the current one moving) may start or end the frame: the whole
    // edge follows.
    if (needed != shown_) {
      shown_ = needed;
      viewport->update();
    }
    if (!needed) return false;
    painting_ = true;
    QCoreApplication::sendEvent(viewport, event);
    painting_ = false;
    QPainter painter(viewport);
    QStyleOptionFocusRect option;
    option.initFrom(view_);
    option.rect = viewport->rect().adjusted(1, 1, -1, -1);
    option.backgroundColor = view_->palette().color(QPalette::Base);
    view_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, view_);
    return true;
  }

 private:
  bool Needed() const {
    if (!view_->hasFocus()) return false;
    const QModelIndex current = view_->currentIndex();
    return !current.isValid() || !view_->viewport()->rect().intersects(view_->visualRect(current));
  }

  QAbstractItemView* view_;
  bool painting_ = false;
  bool shown_ = false;
};

}  // namespace

void ShowFocusWhenNoLineDoes(QAbstractItemView* view) { new FocusFrame(view); }

}  // namespace velloran
