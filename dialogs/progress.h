// A long run that can be watched and stopped: the window that shows how far it has come, and
// the watch that decides, file by file, whether it goes on and when the window appears.
#pragma once

#include "dialogs/dialogframe.h"

#include <QObject>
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

 signals:
  // "Cancel" or the close box, the first time.
  void cancelRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void btncancelClick();

  std::unique_ptr<Ui::Tprogressfrm> ui_;
  bool cancelled_ = false;
};

// A run's file work on a thread of its own, watched from the UI thread. The work calls the step
// before each file with the number of files done. A run that takes longer than half a second gets
// the progress window, modal over the main window. The UI thread answers all along (repaints,
// "Cancel", the close box, a request to end) even while a file call hangs on a disk that does not
// answer; the main window's own input waits until the run is over.
class RunProgress {
 public:
  // Milliseconds since some fixed moment.
  using Clock = std::function<qint64()>;
  // What the work calls before each file, on its own thread: false once the run is to stop.
  using Step = std::function<bool(qsizetype done)>;
  enum class End {
    Finished,  // the work returned
    Left,      // asked to leave, and the work had not returned in time: it goes on alone
  };

  // doing is what the window says the run does ("Renaming"); clock times the run, the system's
  // steady clock when not given (it is read on the work's thread).
  RunProgress(QWidget* mainWindow, QString doing, qsizetype total, Clock clock = {});
  ~RunProgress();
  RunProgress(const RunProgress&) = delete;
  RunProgress& operator=(const RunProgress&) = delete;

  // The step to hand to the work; it may outlive this watch (what it hands over to the UI
  // thread is dropped once the watch is gone).
  Step step();
  // Runs work on a thread of its own and returns once it has returned; or, after Leave(), once
  // it has not returned within half a second: work then keeps everything it holds and ends
  // whenever its file call does, unwatched. The thread is never joined, so it cannot hold up the
  // program's end either: ending the process ends a call still waiting for a hung FUSE driver to
  // take it. (One the driver took and never answers, the kernel itself holds until the driver
  // answers or goes; the window is gone by then and nothing of the program runs.) May be called
  // again for more work under the same window, unless the last call was left.
  End Run(std::function<void()> work);
  // Stops the run before the next file, as "Cancel" does.
  void Cancel();
  // The same, and Run stops waiting for work that does not stop in time.
  void Leave();
  bool Cancelled() const;
  bool WindowShown() const { return window_ != nullptr; }

 private:
  struct Shared;

  void showWindow();
  void showProgress(qsizetype done);

  QWidget* mainWindow_;
  QString doing_;
  qsizetype total_;
  std::shared_ptr<Shared> shared_;
  // Receives what the work's thread hands over.
  QObject context_;
  std::unique_ptr<Tprogressfrm> window_;
  int runsFinished_ = 0;
  int runsStarted_ = 0;
  bool leaving_ = false;
  bool left_ = false;
};

}  // namespace velloran
