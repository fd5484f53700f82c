// Handing results from a thread of its own back to the UI thread, safely even when that thread
// outlives the object that wanted them (a thread stuck on a hung disk may never come back).
#pragma once

#include <QObject>
#include <functional>
#include <mutex>

namespace velloran {

// Each call posted runs later on the receiver's thread, in the order posted, unless the channel
// was closed first. The receiver closes it before it goes: a call posted afterwards is dropped,
// so it can never reach a dead object.
class UiChannel {
 public:
  explicit UiChannel(QObject* receiver) : receiver_(receiver) {}
  UiChannel(const UiChannel&) = delete;
  UiChannel& operator=(const UiChannel&) = delete;

  // From any thread. False when the channel was closed.
  bool Post(std::function<void()> call) {
    const std::lock_guard lock(mutex_);
    if (receiver_ == nullptr) return false;
    QMetaObject::invokeMethod(receiver_, std::move(call), Qt::QueuedConnection);
    return true;
  }
  // From the receiver's thread; calls posted and not yet run are dropped with the receiver.
  void Close() {
    const std::lock_guard lock(mutex_);
    receiver_ = nullptr;
  }

 private:
  std::mutex mutex_;
  QObject* receiver_;
};

}  // namespace velloran
