// What the action dialogs and the report window share.
#include "dialogs/dialogframe.h"

#include "files/runplan.h"
#include "widgets/filelist.h"
#include "widgets/focusframe.h"
#include "widgets/textfit.h"
#include "widgets/windowframe.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace velloran {

QPoint CenteredOver(const QRect& mainOuter, const QSize& ownOuter) {
  // The main window's minimum size keeps both differences positive.
  const auto half = [](int difference) {
    return static_cast<int>(static_cast<unsigned>(difference) / 2);
  };
  return {mainOuter.left() + half(mainOuter.width() - ownOuter.width()),
          mainOuter.top() + half(mainOuter.height() - ownOuter.height())};
}

DialogFrame::DialogFrame(QWidget* mainWindow)
    : QDialog(mainWindow), mainWindow_(mainWindow),
      frame_(mainWindow != nullptr ? FrameMargins(*mainWindow) : QMargins()) {}

void DialogFrame::FormCreate(bool toolWindow) {
  setWindowFlags((toolWindow ? Qt::Tool : Qt::Dialog) | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  for (QPushButton* button : findChildren<QPushButton*>())
    button->setCursor(Qt::PointingHandCursor);
  // A list is spoken by the label above it, as an edit field is by its own, or by the window's
  // caption where it has none; it shows the keyboard focus even while it has no lines.
  for (QLabel* label : findChildren<QLabel*>()) {
    auto* view = qobject_cast<QAbstractItemView*>(label->buddy());
    if (view != nullptr && view->accessibleName().isEmpty()) view->setAccessibleName(label->text());
  }
  for (QAbstractItemView* view : findChildren<QAbstractItemView*>()) {
    if (view->accessibleName().isEmpty()) {
      captionNamed_ << view;
      view->setAccessibleName(windowTitle());
    }
    ShowFocusWhenNoLineDoes(view);
  }
  textFit_ = new TextFit(this, [this](const QSize& size) {
    setFixedSize(size);
    CenterOverMainWindow();
  });
  // The window's own frame may differ from the main window's (a tool window's title bar, a
  // fixed border): centre it again by its own once that is known.
  WhenFrameKnown(this, [this](const QMargins& frame) {
    frame_ = frame;
    CenterOverMainWindow();
  });
}

void DialogFrame::CenterOverMainWindow() {
  if (mainWindow_ == nullptr) return;
  const QRect mainOuter = OuterGeometry(*mainWindow_);
  const QSize outerSize = size().grownBy(frame_);
  // The halving of the differences as designed, where the main window is the larger.
  QPoint outer = CenteredOver(mainOuter, outerSize.boundedTo(mainOuter.size()));
  // A window that grew past the main window (a large font, a main window shrunk to a small
  // screen) is centred over it all the same and kept on the work area on that side.
  if (const QScreen* screen = mainWindow_->screen()) {
    const QRect workArea = screen->availableGeometry();
    const auto centred = [](int mainStart, int mainExtent, int size, int start, int extent) {
      const int at = mainStart + (mainExtent - size) / 2;
      return qMax(start, qMin(at, start + extent - size));
    };
    if (mainOuter.width() < outerSize.width())
      outer.setX(centred(mainOuter.left(), mainOuter.width(), outerSize.width(), workArea.left(),
                         workArea.width()));
    if (mainOuter.height() < outerSize.height())
      outer.setY(centred(mainOuter.top(), mainOuter.height(), outerSize.height(), workArea.top(),
                         workArea.height()));
  }
  PlaceWindow(*this, QRect(outer + QPoint(frame_.left(), frame_.top()), size()), frame_);
}

void DialogFrame::FitTexts() {
  if (textFit_ != nullptr) textFit_->Fit();
}

void DialogFrame::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::WindowTitleChange)
    for (QAbstractItemView* view : captionNamed_) view->setAccessibleName(windowTitle());
}

void DialogFrame::keyPressEvent(QKeyEvent* event) {
  // QDialog would reject on Escape, whichever control passed the key on.
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

ActionDialog::ActionDialog(QWidget* mainWindow, const FileList& files)
    : DialogFrame(mainWindow), files_(files) {}

RenamePlan ActionDialog::Plan() const {
  return RenamePlan::Make(
      PlanBasis(files_.SelectedNameTable(), LimitsOf(files_.OpenListedFolder())), Rule());
}

void ActionDialog::btnrenameClick() {
  confirmed_ = true;
  close();
}

void ActionDialog::runCloseQuery() {
  if (closeQueried_) return;
  closeQueried_ = true;
  FormCloseQuery();
}

// reject() reaches done() without a close event, the close box and close() come as a close
// event: both lead here, and the close query runs once either way.
void ActionDialog::done(int result) {
  runCloseQuery();
  QDialog::done(result);
}

void ActionDialog::closeEvent(QCloseEvent* event) {
  runCloseQuery();
  QDialog::closeEvent(event);
}

void ActionDialog::showEvent(QShowEvent* event) {
  closeQueried_ = false;
  QDialog::showEvent(event);
}

}  // namespace velloran
