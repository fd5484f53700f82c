// A long run that can be watched and stopped.
#include "dialogs/progress.h"

#include "ui_progress.h"

#include <QApplication>
#include <QCloseEvent>

namespace velloran {

namespace {

// How long a run goes without the window, and how often the window is brought up to date.
constexpr qint64 kQuietMilliseconds = 500;
constexpr qint64 kUpdateMilliseconds = 100;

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
  cancelled_ = true;
  ui_->btncancel->setEnabled(false);
}

// The close box stops the run too; the window itself goes when the run is over.
void Tprogressfrm::closeEvent(QCloseEvent* event) {
  btncancelClick();
  event->ignore();
}

RunProgress::RunProgress(QWidget* mainWindow, QString doing, qsizetype total, Clock clock)
    : mainWindow_(mainWindow), doing_(std::move(doing)), total_(total), clock_(std::move(clock)) {
  elapsed_.start();
  started_ = now();
}

RunProgress::~RunProgress() {
  if (window_ == nullptr) return;
  QApplication::restoreOverrideCursor();
  window_->hide();
}

qint64 RunProgress::now() const { return clock_ ? clock_() : elapsed_.elapsed(); }

bool RunProgress::Cancelled() const {
  return cancelled_ || (window_ != nullptr && window_->Cancelled());
}

bool RunProgress::operator()(qsizetype done) {
  const qint64 time = now();
  if (window_ == nullptr) {
    if (time - started_ < kQuietMilliseconds) return !cancelled_;
    window_ = std::make_unique<Tprogressfrm>(mainWindow_);
    // The busy cursor would be on "Cancel" too.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    window_->show();
    lastShown_ = time - kUpdateMilliseconds;
  }
  if (time - lastShown_ >= kUpdateMilliseconds) {
    window_->ShowProgress(ProgressText(doing_, done, total_), done, total_);
    lastShown_ = time;
    QApplication::processEvents();
  }
  return !Cancelled();
}

}  // namespace velloran
