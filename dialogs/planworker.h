// The preview's plans worked out on a thread of their own, so that the window answers every key
// at once however many files a batch holds.
#pragma once

#include "names/renameplan.h"

#include <QObject>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

namespace velloran {

class PlanWorker : public QObject {
  Q_OBJECT
 public:
  // Works a plan out, or gives up (nothing) once stop is asked for.
  using Job = std::function<std::optional<RenamePlan>(std::stop_token stop)>;

  explicit PlanWorker(QObject* parent = nullptr);
  // Stops the job in hand and waits for the thread to end.
  ~PlanWorker() override;
  PlanWorker(const PlanWorker&) = delete;
  PlanWorker& operator=(const PlanWorker&) = delete;

  // Works out the plan of this version of the inputs: a job in hand is stopped, one not yet
  // begun is dropped. done() comes on the thread of this object, unless the job was stopped.
  void Start(quint64 version, Job job);
  // Stops the job in hand and drops the one waiting.
  void Stop();
  // For tests: called on the worker's thread before each job, with that job's stop token.
  void setBeforeJob(std::function<void(std::stop_token)> beforeJob);

 signals:
  void done(quint64 version, std::shared_ptr<const RenamePlan> plan);

 private:
  void Loop();
  void Run(quint64 version, Job job, std::stop_token stop,
           std::function<void(std::stop_token)> beforeJob);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::optional<std::pair<quint64, Job>> waiting_;
  std::stop_source inHand_;
  std::function<void(std::stop_token)> beforeJob_;
  bool ending_ = false;
  std::thread thread_;  // last: starts once everything above is set up
};

}  // namespace velloran
