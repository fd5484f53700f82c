// The preview's plans worked out on a thread of their own.
#include "dialogs/planworker.h"

#include <QMetaObject>

namespace velloran {

PlanWorker::PlanWorker(QObject* parent) : QObject(parent), thread_([this] { Loop(); }) {}

PlanWorker::~PlanWorker() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
    waiting_.reset();
    inHand_.request_stop();
  }
  wake_.notify_all();
  thread_.join();
}

void PlanWorker::Start(quint64 version, Job job) {
  {
    const std::lock_guard lock(mutex_);
    inHand_.request_stop();
    waiting_.emplace(version, std::move(job));
  }
  wake_.notify_all();
}

void PlanWorker::Stop() {
  const std::lock_guard lock(mutex_);
  inHand_.request_stop();
  waiting_.reset();
}

void PlanWorker::setBeforeJob(std::function<void(std::stop_token)> beforeJob) {
  const std::lock_guard lock(mutex_);
  beforeJob_ = std::move(beforeJob);
}

void PlanWorker::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return ending_ || waiting_.has_value(); });
    if (ending_) return;
    std::pair<quint64, Job> next = std::move(*waiting_);
    waiting_.reset();
    inHand_ = std::stop_source();
    const std::stop_token stop = inHand_.get_token();
    std::function<void(std::stop_token)> beforeJob = beforeJob_;
    lock.unlock();
    Run(next.first, std::move(next.second), stop, std::move(beforeJob));
    lock.lock();
  }
}

void PlanWorker::Run(quint64 version, Job job, std::stop_token stop,
                     std::function<void(std::stop_token)> beforeJob) {
  if (beforeJob) beforeJob(stop);
  std::optional<RenamePlan> plan = job(stop);
  if (!plan || stop.stop_requested()) return;
  // Handed to this object's thread, which shows it or, when newer inputs came meanwhile, drops
  // it. What the job held (its inputs, a basis no longer wanted) is freed here, off that thread.
  auto made = std::make_shared<const RenamePlan>(std::move(*plan));
  QMetaObject::invokeMethod(
      this, [this, version, made] { emit done(version, made); }, Qt::QueuedConnection);
}

}  // namespace velloran
