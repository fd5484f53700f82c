// A long run that can be watched and stopped: the window that shows how far it has come, and
// the watch that decides, file by file, whether it goes on and when the window appears.
#pragma once

#include "dialogs/dialogframe.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

namespace Ui {
class Tprogressfrm;
}

namespace velloran {

// "Renaming 12,345 of 100,000 files": what a run is doing, the number of files done so far.
QString ProgressText(const QString& doing, qsizetype done, qsizetype total);

class Tprogressfrm : public DialogFrame {
  Q_OBJECT
 public:
  explicit Tprogressfrm(QWidget* mainWindow);
  ~Tprogressfrm() override;

  void ShowProgress(const QString& text, qsizetype done, qsizetype total);
  // True once "Cancel" or the close box asked the run to stop.
  bool Cancelled() const { return cancelled_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void btncancelClick();

  std::unique_ptr<Ui::Tprogressfrm> ui_;
  bool cancelled_ = false;
};

// Called before each file of a run with the number of files done. A run that takes longer than
// half a second gets the progress window, modal over the main window, and from then on the
// program answers (repaints, "Cancel", a request to end) between files; a shorter run looks as
// if there were none.
class RunProgress {
 public:
  // Milliseconds since some fixed moment.
  using Clock = std::function<qint64()>;

  // doing is what the window says the run does ("Renaming"); clock times the run, the system's
  // steady clock when not given.
  RunProgress(QWidget* mainWindow, QString doing, qsizetype total, Clock clock = {});
  ~RunProgress();
  RunProgress(const RunProgress&) = delete;
  RunProgress& operator=(const RunProgress&) = delete;

  // False once the run is to stop.
  bool operator()(qsizetype done);
  // Stops the run after the file in hand, as "Cancel" does.
  void Cancel() { cancelled_ = true; }
  bool Cancelled() const;
  bool WindowShown() const { return window_ != nullptr; }

 private:
  qint64 now() const;

  QWidget* mainWindow_;
  QString doing_;
  qsizetype total_;
  Clock clock_;
  QElapsedTimer elapsed_;
  qint64 started_ = 0;
  qint64 lastShown_ = 0;
  bool cancelled_ = false;
  std::unique_ptr<Tprogressfrm> window_;
};

}  // namespace velloran
