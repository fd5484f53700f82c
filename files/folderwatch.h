// Watching the shown folder for changes other programs make: files and folders made, removed or
// renamed in it. A burst of changes is told once, after it has settled. The watch holds nothing
// that keeps a volume busy: the kernel drops it when the volume is unmounted.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QSocketNotifier;

namespace velloran {

class FolderWatch : public QObject {
  Q_OBJECT
 public:
  explicit FolderWatch(QObject* parent = nullptr);
  ~FolderWatch() override;

  // Watches the folder path leads to now, instead of any before; an empty path watches nothing.
  void Watch(const QByteArray& path);
  // Forgets the changes seen so far: the folder has just been read, so it shows them.
  void Settle();
  // Stops watching until Watch is called again: the program's own run of 100,000 renames or
  // deletions would otherwise queue as many events for the kernel to make and this process to
  // read, for nothing, since the list is brought up to date by the run itself.
  void Pause();
  bool IsWatching() const { return watch_ >= 0; }

 signals:
  // The folder's entries changed, or the folder itself went away; a burst of changes is told
  // once it has been quiet for a moment.
  void changed();

 private:
  void readEvents();

  int fd_ = -1;
  int watch_ = -1;
  QSocketNotifier* notifier_ = nullptr;
  // Restarted by each change; the burst is told when it runs out, or after kLongestWait at the
  // latest while changes keep coming.
  QTimer quiet_;
  QTimer longest_;
};

}  // namespace velloran
