// The browser's file list: what it shows, selection, re-reading and taking entries out.
#include "widgets/filelist.h"

#include "files/mounttable.h"
#include "files/paths.h"
#include "tests/support/folder.h"
#include "tests/support/mounts.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QItemSelection>
#include <QSignalSpy>
#include <QTest>

namespace velloran {
namespace {

using testing::TestFolder;

// The entries in list order, read one index at a time through Items.
QList<QByteArray> AllItems(const FileList& list) {
  QList<QByteArray> items;
  for (int i = 0; i < list.count(); ++i) items.append(list.Items(i));
  return items;
}

QList<int> SelectedRows(const FileList& list) {
  QList<int> rows;
  for (int i = 0; i < list.count(); ++i)
    if (list.Selected(i)) rows.append(i);
  return rows;
}

// A folder holding f0 ... f(n-1), and a list showing it.
struct NumberedFiles {
  // The files are created before setDirectory, because the list reads the folder when the folder
  // is set. folder is declared before list, so it is built first and destroyed last.
  explicit NumberedFiles(int n) {
    for (int i = 0; i < n; ++i) folder.create("f" + QByteArray::number(i));
    list.setDirectory(folder.path());
  }
  TestFolder folder;
  FileList list;
};

TEST(FileList, ShowsTheFolderFilesSortedWithTheirExactBytes) {
  TestFolder folder;
  ASSERT_TRUE(folder.isValid());
  const QByteArray broken("caf\xC3(.txt");
  // The names mix case, digits, a hidden name and a name that is not valid UTF-8. The expected
  // order shows that case ties put uppercase first and that "photo10" sorts before "photo2", since
  // digits are compared one by one.
  for (const QByteArray& name :
       {QByteArray("photo2.jpg"), QByteArray("c.txt"), QByteArray("photo10.jpg"),
        QByteArray("B.txt"), QByteArray("a.txt"), QByteArray("A.txt"), QByteArray(".hidden"),
        broken})
    folder.create(name);
  // A subfolder that must not appear among the files.
  ASSERT_EQ(mkdir(folder.pathOf("folder").constData(), 0755), 0);

  FileList list;
  list.setDirectory(folder.path());
  EXPECT_EQ(list.Directory(), folder.path());
  const QList<QByteArray> expected{"A.txt", "a.txt",       "B.txt",     "c.txt",
                                   broken,  "photo10.jpg", "photo2.jpg"};
  EXPECT_EQ(AllItems(list), expected);
  EXPECT_EQ(list.GetSelCount(), 0);

  // Row 4 is the invalid name, by the expected order above.
  const QModelIndex brokenRow = list.model()->index(4, 0);
  EXPECT_EQ(brokenRow.data(FileListModel::NameBytesRole).toByteArray(), broken);
  // The exact bytes are kept under NameBytesRole, while the display text is only their UTF-8
  // decoding.
  EXPECT_EQ(brokenRow.data(Qt::DisplayRole).toString(), QString::fromUtf8(broken));
  EXPECT_FALSE(brokenRow.data(Qt::DecorationRole).value<QIcon>().isNull());
  EXPECT_FALSE(list.model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
}

// Reading a missing folder empties the list, yet the list still reports the path it was given.
TEST(FileList, AFolderThatCannotBeReadLeavesTheListEmpty) {
  NumberedFiles files(3);
  ASSERT_EQ(files.list.count(), 3);
  const QByteArray missing = files.folder.pathOf("missing");
  files.list.setDirectory(missing);
  EXPECT_EQ(files.list.count(), 0);
  EXPECT_EQ(files.list.Directory(), missing);
  EXPECT_TRUE(files.list.SelectedNames().isEmpty());
}

TEST(FileList, OutOfRangeIndexesAreHarmless) {
  NumberedFiles files(2);
  // For a two-entry list, 2 is the first index past the end. Reading at these indexes gives empty
  // results, and selecting at them changes nothing.
  for (int i : {-1, 2, 1000}) {
    EXPECT_TRUE(files.list.Items(i).isEmpty());
    EXPECT_FALSE(files.list.Selected(i));
    files.list.setSelected(i, true);
  }
  EXPECT_EQ(files.list.GetSelCount(), 0);
}

TEST(FileList, RefreshRereadsTheFolderAndSelectsNothing) {
  NumberedFiles files(3);
  files.list.SelectAll();
  files.folder.create("e.txt");
  ASSERT_EQ(unlink(files.folder.pathOf("f1").constData()), 0);

  // The entries are re-read from disk: f1 is gone, and e.txt sorts first. The earlier select-all
  // does not survive.
  files.list.Refresh();
  EXPECT_EQ(AllItems(files.list), (QList<QByteArray>{"e.txt", "f0", "f2"}));
  EXPECT_EQ(files.list.GetSelCount(), 0);
}

enum class Op { SelectAll, SelectNone, Invert };

TEST(FileList, SelectionButtonsWorkOnWhateverIsSelected) {
  const struct {
    const char* name;
    int entries;
    QList<int> before;
    Op op;
    QList<int> after;
  } cases[] = {
      {"invert with nothing selected selects all", 4, {}, Op::Invert, {0, 1, 2, 3}},
      {"invert on an empty list does nothing", 0, {}, Op::Invert, {}},
      {"invert a mixed pattern", 6, {0, 2, 3}, Op::Invert, {1, 4, 5}},
      {"invert every other row", 7, {1, 3, 5}, Op::Invert, {0, 2, 4, 6}},
      {"invert everything selected", 3, {0, 1, 2}, Op::Invert, {}},
      {"select all from a mixed pattern", 5, {1, 3}, Op::SelectAll, {0, 1, 2, 3, 4}},
      {"select all on an empty list", 0, {}, Op::SelectAll, {}},
      {"select none from a mixed pattern", 5, {0, 4}, Op::SelectNone, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NumberedFiles files(c.entries);
    for (int row : c.before) files.list.setSelected(row, true);
    // Checks that the starting selection took hold, so that a failure below is blamed on the
    // operation.
    ASSERT_EQ(files.list.GetSelCount(), c.before.size());
    switch (c.op) {
      case Op::SelectAll:
        files.list.SelectAll();
        break;
      case Op::SelectNone:
        files.list.SelectNone();
        break;
      case Op::Invert:
        files.list.InvertSelection();
        break;
    }
    EXPECT_EQ(SelectedRows(files.list), c.after);
    EXPECT_EQ(files.list.GetSelCount(), c.after.size());
    QList<QByteArray> names;
    for (int row : c.after) names.append(files.list.Items(row));
    EXPECT_EQ(files.list.SelectedNames(), names);
    EXPECT_EQ(files.list.count(), c.entries);
  }
}

// Rows 0-3 and 2-5 share rows 2 and 3, and row 3 is then selected a third time. A count of 6 (rows
// 0-5) shows that each row counts once, and unselecting row 2 clears it from both ranges.
TEST(FileList, OverlappingSelectionsCountEachEntryOnce) {
  NumberedFiles files(8);
  QItemSelectionModel* selection = files.list.selectionModel();
  const auto rows = [&](int first, int last) {
    return QItemSelection(files.list.model()->index(first, 0), files.list.model()->index(last, 0));
  };
  // One selection whose ranges overlap is kept as given.
  QItemSelection overlapping = rows(0, 3);
  overlapping.append(rows(2, 5).first());
  selection->select(overlapping, QItemSelectionModel::Select);
  files.list.setSelected(3, true);
  EXPECT_EQ(files.list.GetSelCount(), 6);
  files.list.setSelected(2, false);
  EXPECT_EQ(SelectedRows(files.list), (QList<int>{0, 1, 3, 4, 5}));
  EXPECT_EQ(files.list.SelectedNames(), (QList<QByteArray>{"f0", "f1", "f3", "f4", "f5"}));
  files.list.InvertSelection();
  // Inverting over 8 rows turns {0,1,3,4,5} into {2,6,7}.
  EXPECT_EQ(SelectedRows(files.list), (QList<int>{2, 6, 7}));
}

TEST(FileList, ClicksSelectSeveralAndSelectedNamesFollowListOrder) {
  NumberedFiles files(6);
  files.list.resize(200, 200);
  files.list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&files.list));
  QWidget* viewport = files.list.viewport();
  const auto centre = [&](int row) {
    return files.list.visualRect(files.list.model()->index(row, 0)).center();
  };
  EXPECT_EQ(files.list.visualRect(files.list.model()->index(0, 0)).height(), 16);

  // A click on row 4 then a shift-click on row 1 select the range 1-4. Ctrl-clicks then toggle
  // single rows: row 2 off and row 0 on. A plain click keeps only the row clicked.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, centre(4));
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, centre(1));
  EXPECT_EQ(files.list.SelectedNames(), (QList<QByteArray>{"f1", "f2", "f3", "f4"}));

  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, centre(2));
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, centre(0));
  EXPECT_EQ(files.list.SelectedNames(), (QList<QByteArray>{"f0", "f1", "f3", "f4"}));

  QTest::mouseClick(viewport, Qt::LeftButton, {}, centre(5));
  EXPECT_EQ(files.list.SelectedNames(), (QList<QByteArray>{"f5"}));
}

TEST(FileList, DeleteEntriesKeepsTheOthersInPlaceAndSelected) {
  NumberedFiles files(6);
  for (int row : {1, 4, 5}) files.list.setSelected(row, true);

  // 99 and -1 are ignored and the repeated 0 counts once, so only f0 and f4 go. f1 and f5 stay
  // selected, now at rows 0 and 3. f4 was selected too, so its removal shows that removing a
  // selected row is allowed.
  files.list.DeleteEntries({4, 0, 99, -1, 0});
  EXPECT_EQ(AllItems(files.list), (QList<QByteArray>{"f1", "f2", "f3", "f5"}));
  EXPECT_EQ(SelectedRows(files.list), (QList<int>{0, 3}));
  EXPECT_EQ(files.list.SelectedNames(), (QList<QByteArray>{"f1", "f5"}));
  // Only the list changed: every file is still on disk.
  EXPECT_EQ(files.folder.names(), (QList<QByteArray>{"f0", "f1", "f2", "f3", "f4", "f5"}));

  // Removing every remaining row leaves no selection behind.
  files.list.DeleteEntries({0, 1, 2, 3});
  EXPECT_EQ(files.list.count(), 0);
  EXPECT_EQ(files.list.GetSelCount(), 0);
}

}  // namespace
}  // namespace velloran

namespace velloran {
namespace {

// The descriptors this process holds on path itself (links under /proc/self/fd leading there).
int DescriptorsOn(const QByteArray& path) {
  // Counts the entries under /proc/self/fd whose resolved target equals the resolved path.
  int held = 0;
  const QByteArray resolved = ResolvedPath(path);
  for (const QByteArray& fd : testing::TestFolder("/proc/self/fd").names())
    if (ResolvedPath("/proc/self/fd/" + fd) == resolved) ++held;
  return held;
}

// Showing a folder holds nothing open on it, so its volume can be unmounted; an action opens the
// folder listed, and only that one.
TEST(FileList, ShowingAFolderHoldsNothingOpenOnIt) {
  TestFolder folder;
  ASSERT_EQ(mkdir(folder.pathOf("shown").constData(), 0755), 0);
  folder.create("shown/a.txt");
  const QByteArray shown = folder.pathOf("shown");
  FileList list;
  list.setDirectory(shown);
  ASSERT_EQ(AllItems(list), QList<QByteArray>{"a.txt"});
  // Setting the folder opens it only while it is read, and closes it afterwards.
  EXPECT_EQ(DescriptorsOn(shown), 0);
  {
    // The descriptor lives as long as the Folder does, so it is counted inside this block and is
    // gone after it.
    const Folder opened = list.OpenListedFolder();
    EXPECT_TRUE(opened.isOpen());
    EXPECT_EQ(DescriptorsOn(shown), 1);
  }
  EXPECT_EQ(DescriptorsOn(shown), 0);

  // Another folder at the path is not the folder listed.
  ASSERT_EQ(rename(shown.constData(), folder.pathOf("moved").constData()), 0);
  ASSERT_EQ(mkdir(shown.constData(), 0755), 0);
  EXPECT_FALSE(list.OpenListedFolder().isOpen());
  list.Refresh();
  EXPECT_TRUE(list.OpenListedFolder().isOpen());
  EXPECT_TRUE(AllItems(list).isEmpty());
}

// The list tells, once, when the volume holding its folder is unmounted, lazily detached
// included; other volumes coming and going are none of its business.
TEST(FileList, TellsOnceWhenTheVolumeOfItsFolderIsUnmounted) {
  TestFolder work;
  for (const char* name : {"disk", "other"})
    ASSERT_EQ(mkdir(work.pathOf(name).constData(), 0755), 0);
  const testing::ScratchMount disk(testing::FileSystemKind::Tmpfs, work.pathOf("disk"), 1);
  // Mounting needs rights that a test run may lack, so the test is skipped rather than failed.
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().constData();
  const QByteArray shown = disk.path() + "/photos";
  ASSERT_EQ(mkdir(shown.constData(), 0755), 0);
  FileList list;
  list.setDirectory(shown);
  QSignalSpy gone(&list, &FileList::volumeGone);
  // A watch of the test's own is told of each change together with the list's.
  MountTableWatch watch;
  QSignalSpy changed(&watch, &MountTableWatch::changed);
  {
    // Mounted and unmounted within this block, so the test waits for the change before checking
    // that the list stayed silent.
    const testing::ScratchMount other(testing::FileSystemKind::Tmpfs, work.pathOf("other"), 1);
    ASSERT_TRUE(other.mounted());
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() > 0; }));
  EXPECT_EQ(gone.count(), 0);

  // MNT_DETACH detaches lazily, which is the case the list must still notice.
  ASSERT_EQ(umount2(disk.path().constData(), MNT_DETACH), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return gone.count() > 0; }));
  EXPECT_EQ(gone.count(), 1);
  EXPECT_EQ(gone.first().at(0).toByteArray(), shown);
  changed.clear();
  // A later mount elsewhere must not repeat the signal.
  const testing::ScratchMount again(testing::FileSystemKind::Tmpfs, work.pathOf("other"), 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() > 0; }));
  EXPECT_EQ(gone.count(), 1);
}

}  // namespace
}  // namespace velloran

namespace velloran {
namespace {

// A FUSE driver such as exfat-fuse numbers a folder anew each time it is looked up after the
// kernel let go of it; the list keeps the kernel's record of the folder it shows, so that an
// action still finds the folder listed, and unmounting still works.
TEST(FileList, AFolderOnAFuseStickIsStillTheFolderListedAfterTheKernelDropsItsCaches) {
  TestFolder work;
  const testing::ScratchMount stick(testing::FileSystemKind::ExfatFuse, work.path());
  if (!stick.mounted()) GTEST_SKIP() << stick.whyNot().constData();
  QFile dropCaches(QStringLiteral("/proc/sys/vm/drop_caches"));
  // Writing to drop_caches needs root, so the test is skipped when the file cannot be opened.
  if (!dropCaches.open(QIODevice::WriteOnly)) GTEST_SKIP() << "the caches cannot be dropped here";
  const QByteArray shown = stick.path() + "/photos";
  ASSERT_EQ(mkdir(shown.constData(), 0755), 0);
  FileList list;
  list.setDirectory(shown);
  // Dentries and inodes only: nothing is lost, the kernel reads them again.
  ASSERT_EQ(dropCaches.write("2"), 1);
  dropCaches.close();
  // Succeeds only if the list still finds its folder after the driver has numbered it anew.
  EXPECT_TRUE(list.OpenListedFolder().isOpen());
}

}  // namespace
}  // namespace velloran
