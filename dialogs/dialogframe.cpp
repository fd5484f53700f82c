// What the action dialogs and the report window share.
#include "dialogs/dialogframe.h"

#include "files/runplan.h"
#include "widgets/filelist.h"
#include "widgets/windowframe.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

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
  setFixedSize(size());
  setModal(true);
  for (QPushButton* button : findChildren<QPushButton*>())
    button->setCursor(Qt::PointingHandCursor);
  CenterOverMainWindow();
  // The window's own frame may differ from the main window's (a tool window's title bar, a
  // fixed border): centre it again by its own once that is known.
  WhenFrameKnown(this, [this](const QMargins& frame) {
    frame_ = frame;
    CenterOverMainWindow();
  });
}

void DialogFrame::CenterOverMainWindow() {
  if (mainWindow_ == nullptr) return;
  const QPoint outer = CenteredOver(OuterGeometry(*mainWindow_), size().grownBy(frame_));
  PlaceWindow(*this, QRect(outer + QPoint(frame_.left(), frame_.top()), size()), frame_);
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
  return RenamePlan::Make(files_.SelectedNames(), Rule(), LimitsOf(files_.OpenListedFolder()));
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
