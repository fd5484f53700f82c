// The system's mount table: which volumes are mounted where, and which of them the drive box
// lists. Mount points are bytes, as the system gives them.
#pragma once

#include <QByteArray>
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

// The text of /proc/self/mountinfo; empty when it cannot be read.
QByteArray ReadMountTable();

}  // namespace velloran
