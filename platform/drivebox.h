// The drive box of the browser: the mounted local volumes, the root first.
#pragma once

#include <QByteArray>
#include <QComboBox>
#include <QList>

namespace velloran {

// True for a volume the drive box lists: local disks, removable media and RAM disks; not
// network shares, optical media or the kernel's own mounts.
bool IsListedVolume(const QByteArray& fileSystemType, const QByteArray& mountPoint);

// The index of the mount point that holds folder (a clean absolute path): the longest one that is
// folder itself or one of the folders above it; -1 when none does.
int VolumeHolding(const QList<QByteArray>& mountPoints, const QByteArray& folder);

// One line of the system's mount table: where a volume is mounted, bytes as the system gives
// them, and its file system type.
struct MountEntry {
  QByteArray mountPoint;
  QByteArray fileSystemType;
};

// The mounts listed in the text of /proc/self/mountinfo, in its order; the escapes the table
// uses for a space, a tab, a line feed and a backslash in a mount point are undone.
QList<MountEntry> ParseMountInfo(const QByteArray& text);

class DriveBox : public QComboBox {
  Q_OBJECT

 public:
  // A line's mount point, raw bytes (a QByteArray).
  static constexpr int MountPointRole = Qt::UserRole;

  explicit DriveBox(QWidget* parent = nullptr);

  // Selects the volume holding folder, without emitting driveChosen.
  void setCurrentFolder(const QByteArray& folder);
  // The mount points listed, in list order.
  const QList<QByteArray>& MountPoints() const { return mountPoints_; }

  // Reads the mounted volumes again, keeping the chosen one when it is still there.
  void refreshVolumes();

  void showPopup() override;

 signals:
  // The user chose this volume.
  void driveChosen(const QByteArray& mountPoint);

 private:
  QList<QByteArray> mountPoints_;
};

}  // namespace velloran
