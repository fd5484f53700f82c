// The mount table: which volumes the drive box lists, and which one holds a folder.
#include "files/mounttable.h"

#include "tests/support/folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velloran {
namespace {

// Network, optical, FUSE-over-ssh and kernel pseudo file systems are never listed, and neither is
// an empty type. tmpfs is listed except under /run, /dev/shm or /sys/fs/cgroup. The /runner case
// shows /run is matched as a whole path level, not as a text prefix.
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
  // On a failure the type and mount point are printed, so the failing row can be identified.
  for (const auto& c : cases)
    EXPECT_EQ(IsListedVolume(c.type, c.mountPoint), c.listed)
        << c.type.constData() << " on " << c.mountPoint.constData();
}

// VolumeHolding returns the index in the given list of the longest mount point that equals the
// folder or sits above it at a '/' boundary. So "/home2/user" and "/mnt/database" fall back to "/"
// at index 0, and "/home/user/mediacentre" gets index 1, not 2.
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
  // With no mount point above the folder, or no mount points at all, the answer is -1.
  EXPECT_EQ(VolumeHolding({"/home"}, "/etc"), -1);
  EXPECT_EQ(VolumeHolding({}, "/"), -1);
}

// Labels come from the links the device manager keeps, named after the labels (a space written
// "\x20") and leading to the devices; a source is matched through its own links too.
TEST(MountTable, AVolumesLabelIsTheLinkThatLeadsToItsDevice) {
  testing::TestFolder dev;
  ASSERT_TRUE(dev.isValid());
  // Empty regular files stand for the device nodes the label links point at.
  for (const char* name : {"sdb1", "sdc1", "sdd1"}) ASSERT_TRUE(dev.create(name, ""));
  ASSERT_EQ(mkdir(dev.pathOf("by-label").constData(), 0755), 0);
  ASSERT_EQ(mkdir(dev.pathOf("mapper").constData(), 0755), 0);
  ASSERT_EQ(symlink("../sdb1", dev.pathOf("by-label/CANON").constData()), 0);
  // The link name carries the escaped space, and the returned label "My Stick" has it turned back
  // into a real space.
  ASSERT_EQ(symlink("../sdc1", dev.pathOf("by-label/My\\x20Stick").constData()), 0);
  // A label whose link leads nowhere is dropped instead of matching any source.
  ASSERT_EQ(symlink("../gone", dev.pathOf("by-label/DANGLING").constData()), 0);
  ASSERT_EQ(symlink("../sdc1", dev.pathOf("mapper/stick").constData()), 0);

  // The result is keyed by each source exactly as given. sdd1 has no label, and neither "tmpfs"
  // nor the bare "sdb1" gets an entry. The mapper path still gets sdc1's label because both
  // resolve to the same device.
  const QHash<QByteArray, QString> labels = VolumeLabels(
      {dev.pathOf("sdb1"), dev.pathOf("mapper/stick"), dev.pathOf("sdd1"), "tmpfs", "sdb1"},
      dev.pathOf("by-label"));
  const QHash<QByteArray, QString> expected{{dev.pathOf("sdb1"), "CANON"},
                                            {dev.pathOf("mapper/stick"), "My Stick"}};
  EXPECT_EQ(labels, expected);
  // A label folder that does not exist yields no labels rather than an error.
  EXPECT_TRUE(VolumeLabels({dev.pathOf("sdb1")}, dev.pathOf("missing")).isEmpty());
}

}  // namespace
}  // namespace velloran
