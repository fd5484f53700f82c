// Controls that show their whole text in whatever font the desktop imposes or falls back to, and
// in every language. A window laid out by fixed positions keeps them as its minimum: a control
// whose text needs more room grows, what comes after it along its row moves right, a label too
// long for the window breaks into lines, what lies below moves down, and the window grows to
// hold it all. In the font and language they were laid out for, nothing moves.
#pragma once

#include <QFont>
#include <QObject>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace velloran {

// The font the windows are laid out for: Arial at 12 pixels (Liberation Sans where Arial itself
// is not installed, which has the same widths).
QFont DesignFont();

// The size at which control shows its whole text on one line, never less than least: a label,
// a push button, a check box, a radio button (the caption), a combo box or a one-line edit (the
// height of a line). Any other control needs least.
QSize TextRoom(const QWidget& control, const QSize& least);

// Lays the direct children of a window with fixed positions out again from the placement they
// had when the fit was made (their design), now and whenever the window's font, style or
// language changes.
class TextFit : public QObject {
  Q_OBJECT
 public:
  // fitted is told the client size the window needs, never less than its size at the start.
  TextFit(QWidget* window, std::function<void(const QSize&)> fitted);

  // Lays the children out again, as after a change of one of their texts.
  void Fit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  std::function<void(const QSize&)> fitted_;
  QSize designSize_;
  QList<std::pair<QWidget*, QRect>> design_;
  bool fitting_ = false;
};

}  // namespace velloran
