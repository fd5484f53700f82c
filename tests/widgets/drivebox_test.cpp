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

}  // namespace
}  // namespace velloran
