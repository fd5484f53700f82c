// The browser's drive box: which volumes it lists and which one it shows for a folder.
#include "widgets/drivebox.h"

#include "files/paths.h"
#include "tests/support/folder.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QSignalSpy>
#include <QTest>

namespace velloran {
namespace {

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
  box.setCurrentFolder(folder.path());
  EXPECT_EQ(box.currentIndex(), VolumeHolding(mountPoints, CleanFolderPath(folder.path())));
  box.setCurrentFolder("/");
  EXPECT_EQ(box.currentIndex(), 0);
  EXPECT_EQ(chosen.count(), 0);
}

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
  ASSERT_EQ(box.MountPoints().size(), box.count());
  const QRect line = view->visualRect(view->model()->index(last, 0));
  EXPECT_EQ(line.height(), 16);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, line.center());

  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.takeFirst().at(0).toByteArray(), box.MountPoints()[last]);
  EXPECT_EQ(box.currentIndex(), last);
}

// Every line comes from one reading of the mount table per refresh (a popup refreshes too):
// local volumes listed by their bytes, a mount point mounted over listed once, and neither a
// share, nor a FUSE network mount, nor the kernel's own mounts.
TEST(DriveBox, ListsTheLocalVolumesOfOneReadingOfTheMountTable) {
  int reads = 0;
  QByteArray table =
      "21 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
      "22 21 0:5 / /proc rw - proc proc rw\n"
      "23 21 0:20 / /run rw - tmpfs tmpfs rw\n"
      "24 21 8:17 / /media/user/CAMERA\\040CARD rw - vfat /dev/sdb1 rw\n"
      "25 21 0:40 / /mnt/share rw - cifs //server/share rw\n"
      "26 21 0:41 / /home/user/server rw - fuse.sshfs user@server: rw\n"
      "27 21 0:42 / /mnt/stick rw - fuseblk /dev/loop3 rw\n"
      "28 27 0:43 / /mnt/stick rw - tmpfs tmpfs rw\n"
      "29 21 0:44 / /mnt/ram rw - tmpfs ram rw\n";
  DriveBox box;
  box.setMountTableSource([&] {
    ++reads;
    return table;
  });
  EXPECT_EQ(reads, 1);
  const QList<QByteArray> listed{"/", "/media/user/CAMERA CARD", "/mnt/ram", "/mnt/stick"};
  EXPECT_EQ(box.MountPoints(), listed);
  ASSERT_EQ(box.count(), listed.size());
  for (int i = 0; i < box.count(); ++i)
    EXPECT_EQ(box.itemData(i, DriveBox::MountPointRole).toByteArray(), listed[i]);
  EXPECT_EQ(box.itemText(1), "/media/user/CAMERA CARD");

  box.setCurrentFolder("/mnt/stick/DCIM");
  table.replace("/mnt/ram", "/mnt/disk");
  box.show();
  box.showPopup();
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(box.MountPoints(),
            (QList<QByteArray>{"/", "/media/user/CAMERA CARD", "/mnt/disk", "/mnt/stick"}));
  EXPECT_EQ(box.currentIndex(), 3) << "the volume chosen is kept";
  box.hidePopup();
}

}  // namespace
}  // namespace velloran
