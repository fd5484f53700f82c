// The mount table: which volumes the drive box lists, and which one holds a folder.
#include "files/mounttable.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(MountTable, ListsLocalVolumesOnly) {
  const struct {
    QByteArray type, mountPoint;
    bool listed;
  } cases[] = {
      {"ext4", "/", true},
      {"overlay", "/", true},
      {"btrfs", "/home", true},
      {"vfat", "/media/user/USB STICK", true},
      {"fuseblk", "/media/user/DATA", true},
      {"tmpfs", "/mnt/ramdisk", true},
      {"tmpfs", "/tmp", true},
      {"tmpfs", "/run", false},
      {"tmpfs", "/run/user/1000", false},
      {"tmpfs", "/dev/shm", false},
      {"tmpfs", "/sys/fs/cgroup", false},
      {"tmpfs", "/runner", true},  // not under /run
      {"nfs", "/srv/share", false},
      {"nfs4", "/srv/share", false},
      {"cifs", "/mnt/office", false},
      {"smb3", "/mnt/office", false},
      {"fuse.sshfs", "/home/user/server", false},
      {"iso9660", "/media/user/CDROM", false},
      {"udf", "/media/user/DVD", false},
      {"proc", "/proc", false},
      {"sysfs", "/sys", false},
      {"cgroup2", "/sys/fs/cgroup", false},
      {"devtmpfs", "/dev", false},
      {"devpts", "/dev/pts", false},
      {"autofs", "/proc/sys/fs/binfmt_misc", false},
      {"binfmt_misc", "/proc/sys/fs/binfmt_misc", false},
      {"", "/mnt/unknown", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsListedVolume(c.type, c.mountPoint), c.listed)
        << c.type.constData() << " on " << c.mountPoint.constData();
}

TEST(MountTable, AFolderBelongsToTheLongestMountPointAboveIt) {
  const QList<QByteArray> mountPoints{"/", "/home", "/home/user/media", "/mnt/data"};
  const struct {
    QByteArray folder;
    int volume;
  } cases[] = {
      {"/", 0},
      {"/etc", 0},
      {"/home", 1},
      {"/home/user", 1},
      {"/home2/user", 0},
      {"/home/user/media/photos", 2},
      {"/home/user/mediacentre", 1},
      {"/mnt/data", 3},
      {"/mnt/database", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VolumeHolding(mountPoints, c.folder), c.volume) << c.folder.constData();
  EXPECT_EQ(VolumeHolding({"/home"}, "/etc"), -1);
  EXPECT_EQ(VolumeHolding({}, "/"), -1);
}

}  // namespace
}  // namespace velloran
