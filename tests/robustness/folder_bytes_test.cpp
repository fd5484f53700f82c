// Folders whose names are not valid UTF-8, beside the folder whose name reads the same once
// decoded: the start folder, the folder list and the drive box each open the folder itself, and
// every action works on that one.
#include "tests/support/window.h"

#include "files/paths.h"
#include "tests/support/mounts.h"
#include "widgets/drivebox.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace velloran::testing {
namespace {

// A name that is not valid UTF-8, so the tests can tell whether a path kept its own bytes or was
// decoded and encoded again on the way.
const QByteArray kBroken = "x\xff";
const QByteArray kLookalike = "x\xef\xbf\xbd";  // what "x\xff" reads as once decoded

// Gives each of the two sibling folders a file of its own name, so a listing or a rename shows
// which of the two folders the window really opened.
class FolderBytesTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    for (const QByteArray& name : {kBroken, kLookalike})
      ASSERT_EQ(mkdir(folder_.pathOf(name).constData(), 0755), 0);
    folder_.create(kBroken + "/broken.txt");
    folder_.create(kLookalike + "/lookalike.txt");
  }

  // Clicks the folder list's line for path.
  void openInFolderList(const QByteArray& path) {
    auto* folders = Find<QAbstractItemView>(form_.get(), "folders");
    const QAbstractItemModel* model = folders->model();
    // Lines are matched by the path bytes stored under Qt::UserRole, not by the shown text,
    // because the two folder names read the same once decoded.
    for (int row = 0; row < model->rowCount(); ++row) {
      const QModelIndex index = model->index(row, 0);
      if (index.data(Qt::UserRole).toByteArray() != path) continue;
      // Scrolls first so that visualRect gives a rectangle inside the viewport for the click to
      // land on.
      folders->scrollTo(index);
      QTest::mouseClick(folders->viewport(), Qt::LeftButton, {},
                        folders->visualRect(index).center());
      return;
    }
    // Reached only when no line carries path, so the test fails rather than silently clicking
    // nothing.
    ADD_FAILURE() << "no line for " << path.constData();
  }
};

TEST_F(FolderBytesTest, TheStartFolderIsTheCurrentFolderByItsBytes) {
  // The working directory is read from inside kBroken and then restored at once, so the later
  // steps run from where the process started.
  const QByteArray before = CurrentFolderPath();
  ASSERT_EQ(chdir(folder_.pathOf(kBroken).constData()), 0);
  const QByteArray current = CurrentFolderPath();
  ASSERT_EQ(chdir(before.constData()), 0);
  EXPECT_EQ(current, folder_.pathOf(kBroken));

  open(current);
  EXPECT_EQ(listed(), Names{"broken.txt"});
  selectAll();
  // Only broken.txt may become broken.done; lookalike.txt keeping its name shows the action did
  // not go to the other folder.
  runAction("RenameFileExtensions1", [](QWidget* dialog) {
    Find<QLineEdit>(dialog, "edname")->setText(".done");
    Click(dialog, "btnrename");
  });
  EXPECT_EQ(Snapshot(folder_.pathOf(kBroken)).keys(), Names{"broken.done"});
  EXPECT_EQ(Snapshot(folder_.pathOf(kLookalike)).keys(), Names{"lookalike.txt"});
}

TEST_F(FolderBytesTest, TheFolderListOpensEachOfTheTwo) {
  open(folder_.path());
  const QByteArray parent = CleanFolderPath(folder_.path());
  openInFolderList(parent + '/' + kLookalike);
  EXPECT_EQ(files().Directory(), parent + '/' + kLookalike);
  EXPECT_EQ(listed(), Names{"lookalike.txt"});
  openInFolderList(parent);
  openInFolderList(parent + '/' + kBroken);
  EXPECT_EQ(files().Directory(), parent + '/' + kBroken);
  EXPECT_EQ(listed(), Names{"broken.txt"});
}

TEST(MountTable, MountPointsAreBytesWithTheTablesEscapesUndone) {
  // Lines in mountinfo layout: mount ID first, mount point fifth, type and source after the " - "
  // field; octal escapes such as \040 stand for one byte. Optional fields like "shared:2 master:3"
  // must not shift type and source.
  const QByteArray table =
      "22 1 0:21 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
      "30 22 0:25 / /media/user/USB\\040STICK rw - vfat /dev/sdb1 rw\n"
      "31 22 0:26 / /mnt/x\xff rw shared:2 master:3 - tmpfs tmpfs rw\n"
      "32 22 0:27 / /mnt/tab\\011back\\134slash rw - fuseblk /dev/loop0 rw\n"
      "broken line\n"
      "\n";
  const QList<MountEntry> mounts = ParseMountInfo(table);
  // The malformed line and the empty line give no entry, so four of the six lines remain.
  ASSERT_EQ(mounts.size(), 4);
  const struct {
    QByteArray mountPoint, type;
    int mountId;
    QByteArray source;
  } expected[] = {{"/", "ext4", 22, "/dev/vda"},
                  {"/media/user/USB STICK", "vfat", 30, "/dev/sdb1"},
                  {"/mnt/x\xff", "tmpfs", 31, "tmpfs"},
                  {"/mnt/tab\tback\\slash", "fuseblk", 32, "/dev/loop0"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(mounts[i].mountPoint, expected[i].mountPoint) << i;
    EXPECT_EQ(mounts[i].fileSystemType, expected[i].type) << i;
    EXPECT_EQ(mounts[i].mountId, expected[i].mountId) << i;
    EXPECT_EQ(mounts[i].source, expected[i].source) << i;
  }
}

// A RAM disk mounted at a path that is not valid UTF-8 is listed by its own bytes, and choosing
// it opens it, not its lookalike.
TEST_F(FolderBytesTest, TheDriveBoxOpensAVolumeMountedAtSuchAPath) {
  // Mounts a tmpfs below kBroken, or skips with the reason where mounting is not possible.
  const ScratchMount disk(FileSystemKind::Tmpfs, folder_.pathOf(kBroken), 1);
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().constData();
  const QByteArray mountPoint = CleanFolderPath(disk.path());
  ASSERT_TRUE(mountPoint.contains(kBroken));
  // Written through the mount, so the file is listed only when the disk itself is opened.
  folder_.create(kBroken + "/mnt/on-the-disk.txt");

  // Starting in the lookalike folder means that opening the wrong one of the two folders would not
  // list on-the-disk.txt.
  open(folder_.pathOf(kLookalike));
  auto* drives = Find<DriveBox>(form_.get(), "drives");
  drives->refreshVolumes();
  const int index = drives->MountPoints().indexOf(mountPoint);
  ASSERT_GE(index, 0);
  drives->setCurrentIndex(index);
  // setCurrentIndex alone does not emit activated, which fires only on a user's choice, so the
  // test emits it to run the handler a real pick would run.
  emit drives->activated(index);
  EXPECT_EQ(files().Directory(), mountPoint);
  EXPECT_EQ(listed(), Names{"on-the-disk.txt"});
}

}  // namespace
}  // namespace velloran::testing
