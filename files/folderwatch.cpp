// Watching the shown folder for changes other programs make.
#include "files/folderwatch.h"

#include <sys/inotify.h>
#include <unistd.h>
#include <QSocketNotifier>

namespace velloran {

namespace {

// How long the folder must be quiet before a burst is told, and the longest a burst is held.
constexpr int kQuietMilliseconds = 200;
constexpr int kLongestWaitMilliseconds = 3000;

// A list shows names and kinds: contents, times and modes do not matter to it.
constexpr uint32_t kEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                             IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

FolderWatch::FolderWatch(QObject* parent) : QObject(parent) {
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ >= 0) {
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &FolderWatch::readEvents);
  }
  quiet_.setSingleShot(true);
  quiet_.setInterval(kQuietMilliseconds);
  longest_.setSingleShot(true);
  longest_.setInterval(kLongestWaitMilliseconds);
  const auto tell = [this] {
    quiet_.stop();
    longest_.stop();
    emit changed();
  };
  connect(&quiet_, &QTimer::timeout, this, tell);
  connect(&longest_, &QTimer::timeout, this, tell);
}

FolderWatch::~FolderWatch() {
  if (fd_ >= 0) close(fd_);
}

void FolderWatch::Watch(const QByteArray& path) {
  if (fd_ < 0) return;
  if (watch_ >= 0) inotify_rm_watch(fd_, watch_);
  watch_ = -1;
  if (!path.isEmpty() && !path.contains('\0'))
    watch_ = inotify_add_watch(fd_, path.constData(), kEvents);
  Settle();
}

void FolderWatch::Pause() {
  if (fd_ >= 0 && watch_ >= 0) inotify_rm_watch(fd_, watch_);
  watch_ = -1;
  Settle();
}

void FolderWatch::Settle() {
  if (fd_ >= 0) {
    char events[4096];
    while (read(fd_, events, sizeof events) > 0) {
    }
  }
  quiet_.stop();
  longest_.stop();
}

void FolderWatch::readEvents() {
  alignas(inotify_event) char events[16384];
  bool any = false;
  for (;;) {
    const ssize_t got = read(fd_, events, sizeof events);
    if (got <= 0) break;
    // Every event counts alike, the watch's own end (the folder gone, the volume unmounted)
    // included: the list reads the folder again and finds out.
    any = true;
  }
  if (!any) return;
  quiet_.start();
  if (!longest_.isActive()) longest_.start();
}

}  // namespace velloran
