// The system's mount table: which volumes are mounted where, and which of them the drive box
// lists. Mount points are bytes, as the system gives them.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace velloran {

// True for a volume the drive box lists: local disks, removable media and RAM disks; not
// network shares, optical media or the kernel's own mounts.
bool IsListedVolume(const QByteArray& fileSystemType, const QByteArray& mountPoint);

// The index of the mount point that holds folder (a clean absolute path): the longest one that is
// folder itself or one of the folders above it; -1 when none does.
int VolumeHolding(const QList<QByteArray>& mountPoints, const QByteArray& folder);

// One line of the system's mount table: where a volume is mounted, bytes as the system gives
// them, its file system type, the mount's number (a folder's statx tells the number of the mount
// it was reached through) and what was mounted (a device, or whatever the driver names).
struct MountEntry {
  QByteArray mountPoint;
  QByteArray fileSystemType;
  int mountId = -1;
  QByteArray source;
};

// The mounts listed in the text of /proc/self/mountinfo, in its order; the escapes the table
// uses for a space, a tab, a line feed and a backslash in a mount point are undone.
QList<MountEntry> ParseMountInfo(const QByteArray& text);

// The text of /proc/self/mountinfo; empty when it cannot be read.
QByteArray ReadMountTable();

// The labels of the volumes mounted from sources (devices such as /dev/sdb1), by source, as the
// system's device manager names them: links named after the labels in labelFolder, each leading
// to its device. A source without one is left out. Looks at /dev alone, never at a mounted volume.
QHash<QByteArray, QString> VolumeLabels(const QList<QByteArray>& sources,
                                        const QByteArray& labelFolder = "/dev/disk/by-label");

// Tells when a volume is mounted or unmounted anywhere on the system, lazily detached ones
// included, from the moment it is made; the kernel marks the table, so nothing is polled.
class MountTableWatch : public QObject {
  Q_OBJECT

 public:
  explicit MountTableWatch(QObject* parent = nullptr);
  ~MountTableWatch() override;
  MountTableWatch(const MountTableWatch&) = delete;
  MountTableWatch& operator=(const MountTableWatch&) = delete;

 signals:
  void changed();

 private:
  int fd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace velloran
