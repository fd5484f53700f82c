// The browser's drive box: which volumes it lists and which one it shows for a folder.
#include "platform/drivebox.h"

#include "platform/folderscan.h"
#include "tests/support/folder.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace velloran {
namespace {

// IsListedVolume decides from the file system type and the mount point alone. In these cases,
// local disk types are listed, including a FUSE block device. tmpfs is listed except under /run,
// /dev/shm or /sys. Network, SSH, optical and kernel pseudo file systems are never listed, and
// neither is an empty type.
TEST(DriveBox, ListsLocalVolumesOnly) {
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
  // The message names the failing pair, since one loop checks every case.
  for (const auto& c : cases)
    EXPECT_EQ(IsListedVolume(c.type, c.mountPoint), c.listed)
        << c.type.constData() << " on " << c.mountPoint.constData();
}

// VolumeHolding returns the index in mountPoints of the longest mount point that is the folder
// itself or one of its levels. Matching goes by whole levels, so "/home2/user" falls to "/" (index
// 0) and "/home/user/mediacentre" falls to "/home" (index 1), not "/home/user/media".
TEST(DriveBox, AFolderBelongsToTheLongestMountPointAboveIt) {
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
  // When no mount point holds the folder, or the list is empty, the result is -1.
  EXPECT_EQ(VolumeHolding({"/home"}, "/etc"), -1);
  EXPECT_EQ(VolumeHolding({}, "/"), -1);
}

// This reads the machine's real mount table, so only its shape is checked: the root comes first,
// the items are in byte order, and each item carries its mount point and an icon.
TEST(DriveBox, ShowsTheRootFirstAndTheVolumeOfTheCurrentFolder) {
  DriveBox box;
  const QList<QByteArray> mountPoints = box.MountPoints();
  ASSERT_FALSE(mountPoints.isEmpty());
  EXPECT_EQ(mountPoints.first(), "/");
  EXPECT_TRUE(std::is_sorted(mountPoints.begin(), mountPoints.end()));
  ASSERT_EQ(box.count(), mountPoints.size());
  for (int i = 0; i < box.count(); ++i) {
    EXPECT_EQ(box.itemData(i, DriveBox::MountPointRole).toByteArray(), mountPoints[i]);
    EXPECT_FALSE(box.itemIcon(i).isNull());
  }

  testing::TestFolder folder;
  ASSERT_TRUE(folder.isValid());
  QSignalSpy chosen(&box, &DriveBox::driveChosen);
  // The temporary folder's volume depends on the machine, so the expected index is worked out from
  // the cleaned path, the same way the box is checked against.
  box.setCurrentFolder(folder.path());
  EXPECT_EQ(box.currentIndex(), VolumeHolding(mountPoints, CleanFolderPath(folder.path())));
  box.setCurrentFolder("/");
  EXPECT_EQ(box.currentIndex(), 0);
  // Moving the current folder from code changes the selection without emitting driveChosen.
  EXPECT_EQ(chosen.count(), 0);
}

// The test clicks the last line of the opened popup and expects one driveChosen carrying that
// line's mount point.
TEST(DriveBox, ChoosingAVolumeAnnouncesItsMountPoint) {
  DriveBox box;
  ASSERT_GT(box.count(), 0);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  QSignalSpy chosen(&box, &DriveBox::driveChosen);

  // The popup reads the mount table afresh, and other tests mount and unmount meanwhile: the
  // last line is the one shown.
  box.showPopup();
  QAbstractItemView* view = box.view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  const int last = box.count() - 1;
  // A fresh read must agree with the box after the popup has reread the table; otherwise the
  // clicked line and the expected mount point could differ.
  ASSERT_EQ(box.MountPoints().size(), box.count());
  const QRect line = view->visualRect(view->model()->index(last, 0));
  EXPECT_EQ(line.height(), 16);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, line.center());

  ASSERT_EQ(chosen.count(), 1);
  // The signal's first argument is the mount point as bytes.
  EXPECT_EQ(chosen.takeFirst().at(0).toByteArray(), box.MountPoints()[last]);
  EXPECT_EQ(box.currentIndex(), last);
}

}  // namespace
}  // namespace velloran
