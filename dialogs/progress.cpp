// A long run that can be watched and stopped.
#include "dialogs/progress.h"

#include "ui_progress.h"

#include "widgets/uichannel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLocale>
#include <QTimer>
#include <atomic>
#include <thread>

namespace velloran {

namespace {

// How long a run goes without the window, and how often the window is brought up to date.
constexpr qint64 kQuietMilliseconds = 500;
constexpr qint64 kUpdateMilliseconds = 100;
// How long a run asked to leave may take to reach its next file before it is left to itself.
constexpr int kLeaveMilliseconds = 500;

}  // namespace

QString ProgressText(const QString& doing, qsizetype done, qsizetype total) {
  // The numbers as the language writes them: "12,345" in English.
  return Tprogressfrm::tr("%1 %L2 of %L3 files")
      .arg(doing)
      .arg(static_cast<qlonglong>(done))
      .arg(static_cast<qlonglong>(total));
}

Tprogressfrm::Tprogressfrm(QWidget* mainWindow)
    : DialogFrame(mainWindow), ui_(std::make_unique<Ui::Tprogressfrm>()) {
  ui_->setupUi(this);
  connect(ui_->btncancel, &QPushButton::clicked, this, &Tprogressfrm::btncancelClick);
  FormCreate();
}

Tprogressfrm::~Tprogressfrm() = default;

void Tprogressfrm::ShowProgress(const QString& text, qsizetype done, qsizetype total) {
  if (ui_->lblprogress->text() != text) {
    ui_->lblprogress->setText(text);
    FitTexts();
  }
  // The bar counts in thousandths, so that any number of files fits its range.
  ui_->pbprogress->setRange(0, 1000);
  ui_->pbprogress->setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
}

void Tprogressfrm::btncancelClick() {
  if (!cancelled_) emit cancelRequested();
  cancelled_ = true;
  ui_->btncancel->setEnabled(false);
}

// The close box stops the run too; the window itself goes when the run is over.
void Tprogressfrm::closeEvent(QCloseEvent* event) {
  btncancelClick();
  event->ignore();
}

// What the work's thread and the watch share; the work may outlive the watch.
struct RunProgress::Shared {
  Shared(QObject* receiver, Clock clock) : clock(std::move(clock)), channel(receiver) {
    elapsed.start();
    started = now();
  }
  qint64 now() const { return clock ? clock() : elapsed.elapsed(); }

  const Clock clock;
  QElapsedTimer elapsed;
  qint64 started = 0;
  std::atomic<bool> cancelled = false;
  UiChannel channel;
  // The work's thread alone reads and writes these.
  bool windowAsked = false;
  qint64 lastShown = 0;
};

RunProgress::RunProgress(QWidget* mainWindow, QString doing, qsizetype total, Clock clock)
    : mainWindow_(mainWindow), doing_(std::move(doing)), total_(total),
      shared_(std::make_shared<Shared>(&context_, std::move(clock))) {}

RunProgress::~RunProgress() {
  shared_->channel.Close();
  if (window_ == nullptr) return;
  QApplication::restoreOverrideCursor();
  window_->hide();
}

RunProgress::Step RunProgress::step() {
  return [shared = shared_, this](qsizetype done) {
    const qint64 time = shared->now();
    if (!shared->windowAsked) {
      if (time - shared->started < kQuietMilliseconds) return !shared->cancelled;
      shared->windowAsked = true;
      shared->lastShown = time - kUpdateMilliseconds;
      // Posted calls reach the watch only while it lives (the channel closes with it).
      shared->channel.Post([this] { showWindow(); });
    }
    if (time - shared->lastShown >= kUpdateMilliseconds) {
      shared->channel.Post([this, done] { showProgress(done); });
      shared->lastShown = time;
    }
    return !shared->cancelled;
  };
}

void RunProgress::showWindow() {
  if (window_ != nullptr) return;
  window_ = std::make_unique<Tprogressfrm>(mainWindow_);
  QObject::connect(window_.get(), &Tprogressfrm::cancelRequested, &context_,
                   [shared = shared_] { shared->cancelled = true; });
  // The busy cursor would be on "Cancel" too.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  window_->show();
}

void RunProgress::showProgress(qsizetype done) {
  if (window_ != nullptr) window_->ShowProgress(ProgressText(doing_, done, total_), done, total_);
}

RunProgress::End RunProgress::Run(std::function<void()> work) {
  if (left_) return End::Left;
  const int run = ++runsStarted_;
  std::thread([work = std::move(work), shared = shared_, this, run]() mutable {
    work();
    work = nullptr;  // what it holds goes now, on this thread
    shared->channel.Post([this, run] { runsFinished_ = run; });
  }).detach();
  // Until the progress window is up, the main window's input waits, as the run had it all to
  // itself; from then on the modal window keeps it away.
  while (runsFinished_ < run && !left_) {
    const QEventLoop::ProcessEventsFlags flags =
        window_ != nullptr ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
    QCoreApplication::processEvents(flags | QEventLoop::WaitForMoreEvents);
  }
  return runsFinished_ >= run ? End::Finished : End::Left;
}

void RunProgress::Cancel() { shared_->cancelled = true; }

void RunProgress::Leave() {
  Cancel();
  if (leaving_) return;
  leaving_ = true;
  QTimer::singleShot(kLeaveMilliseconds, &context_, [this] {
    if (runsFinished_ < runsStarted_) left_ = true;
  });
}

bool RunProgress::Cancelled() const { return shared_->cancelled; }

}  // namespace velloran
