// The browser's folder list: path lines, subfolders, and opening a line.
#include "widgets/folderlist.h"

#include "files/paths.h"
#include "tests/support/controls.h"
#include "tests/support/folder.h"
#include "widgets/linedelegate.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace velloran {
namespace {

using testing::TestFolder;

struct Line {
  QByteArray path;
  QString text;
  int level;
  bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& line) {
  return out << line.path.constData() << " '" << line.text.toStdString() << "' " << line.level;
}

std::vector<Line> Lines(const FolderList& list) {
  std::vector<Line> lines;
  const QAbstractItemModel& model = *list.model();
  for (int row = 0; row < model.rowCount(); ++row) {
    const QModelIndex line = model.index(row, 0);
    lines.push_back({line.data(FolderList::PathRole).toByteArray(), line.data().toString(),
                     line.data(LineDelegate::LevelRole).toInt()});
  }
  return lines;
}

// The lines from the root down to folder.
std::vector<Line> PathLines(const QByteArray& folder) {
  std::vector<Line> lines;
  const QList<QByteArray> levels = PathLevels(folder);
  for (int level = 0; level < levels.size(); ++level) {
    const QByteArray& path = levels[level];
    lines.push_back(
        {path,
         level == 0 ? QStringLiteral("/") : QString::fromUtf8(path.mid(path.lastIndexOf('/') + 1)),
         level});
  }
  return lines;
}

void MakeFolder(const QByteArray& path) { ASSERT_EQ(mkdir(path.constData(), 0755), 0); }

// A folder list shown on screen at a test folder.
struct ShownList {
  ShownList() {
    list.resize(300, 400);
    list.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
  }
  QPoint centreOf(int row) const { return list.visualRect(list.model()->index(row, 0)).center(); }
  int rowOf(const QByteArray& path) const {
    for (int row = 0; row < list.model()->rowCount(); ++row)
      if (list.model()->index(row, 0).data(FolderList::PathRole).toByteArray() == path) return row;
    return -1;
  }
  FolderList list;
};

TEST(FolderList, ShowsThePathThenEverySubfolder) {
  TestFolder folder;
  ASSERT_TRUE(folder.isValid());
  for (const char* name : {"beta", ".cache", "Alpha"}) MakeFolder(folder.pathOf(name));
  folder.create("file.txt");

  FolderList list;
  list.setDirectory(folder.path() + "/");
  const QByteArray clean = CleanFolderPath(folder.path());
  EXPECT_EQ(list.Directory(), clean);

  std::vector<Line> expected = PathLines(clean);
  const int subfolderLevel = static_cast<int>(expected.size());
  for (const char* name : {".cache", "Alpha", "beta"})
    expected.push_back({clean + '/' + name, QString::fromUtf8(name), subfolderLevel});
  EXPECT_EQ(Lines(list), expected);
  EXPECT_EQ(list.currentIndex().row(), subfolderLevel - 1);
  EXPECT_EQ(list.visualRect(list.model()->index(0, 0)).height(), 17);
  EXPECT_FALSE(list.model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
}

TEST(FolderList, AFolderThatCannotBeReadShowsJustItsPath) {
  TestFolder folder;
  ASSERT_TRUE(folder.isValid());
  const QByteArray missing = CleanFolderPath(folder.pathOf("gone/deeper"));
  FolderList list;
  list.setDirectory(missing);
  EXPECT_EQ(list.Directory(), missing);
  EXPECT_EQ(Lines(list), PathLines(missing));
}

TEST(FolderList, TheRootListsItsSubfoldersOneLevelIn) {
  FolderList list;
  list.setDirectory("/");
  const std::vector<Line> lines = Lines(list);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], (Line{"/", "/", 0}));
  for (size_t row = 1; row < lines.size(); ++row) {
    EXPECT_EQ(lines[row].level, 1);
    EXPECT_EQ(lines[row].path, "/" + lines[row].path.mid(1));
    EXPECT_FALSE(lines[row].path.startsWith("//"));
  }
}

// Every line is laid out at one size; that size must still be the widest line's, wherever it is
// in the list, or the end of a long name could not be scrolled to.
TEST(FolderList, ScrollsSidewaysToTheEndOfTheWidestLine) {
  // Each starts with "m", so that it sorts between the short names.
  const QByteArray longNames[] = {
      "m" + QByteArray(120, 'W'),
      "m" + QByteArray("\xC3\xA9").repeated(100),         // two bytes a character
      "m" + QByteArray("\xF0\x9F\x93\x81").repeated(60),  // outside the 16-bit range
      "m" + QByteArray("caf\xC3(").repeated(40),          // not valid UTF-8
  };
  for (const QByteArray& longName : longNames) {
    TestFolder folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray clean = CleanFolderPath(folder.path());
    for (const QByteArray& name : {QByteArray("a"), longName, QByteArray("zz")})
      MakeFolder(clean + '/' + name);

    ShownList shown;
    shown.list.setDirectory(clean);
    const int row = shown.rowOf(clean + '/' + longName);
    ASSERT_GT(row, 0);
    const QModelIndex line = shown.list.model()->index(row, 0);
    const int needed = 10 * line.data(LineDelegate::LevelRole).toInt() +
                       shown.list.fontMetrics().horizontalAdvance(line.data().toString());
    EXPECT_GE(shown.list.visualRect(line).width(), needed) << longName.constData();
    EXPECT_GE(shown.list.horizontalScrollBar()->maximum() + shown.list.viewport()->width(), needed)
        << longName.constData();

    // Down into a: every line is short again, and so is the list.
    shown.list.setDirectory(clean + "/a");
    testing::Eventually([&] { return shown.list.horizontalScrollBar()->maximum() == 0; });
    EXPECT_EQ(shown.list.horizontalScrollBar()->maximum(), 0);
  }
}

TEST(FolderList, ClickingALineOpensThatFolder) {
  TestFolder folder;
  ASSERT_TRUE(folder.isValid());
  const QByteArray clean = CleanFolderPath(folder.path());
  const QByteArray broken = clean + "/caf\xC3(";
  MakeFolder(broken);

  ShownList shown;
  QSignalSpy opened(&shown.list, &FolderList::directoryOpened);
  shown.list.setDirectory(clean);
  EXPECT_EQ(opened.count(), 0);

  // Down into a subfolder whose name is not valid UTF-8: the signal carries its exact bytes.
  QTest::mouseClick(shown.list.viewport(), Qt::LeftButton, {}, shown.centreOf(shown.rowOf(broken)));
  ASSERT_EQ(opened.count(), 1);
  EXPECT_EQ(opened.takeFirst().at(0).toByteArray(), broken);
  EXPECT_EQ(shown.list.Directory(), broken);
  EXPECT_EQ(Lines(shown.list), PathLines(broken));

  // Up again through a path line.
  QTest::mouseClick(shown.list.viewport(), Qt::LeftButton, {}, shown.centreOf(shown.rowOf(clean)));
  ASSERT_EQ(opened.count(), 1);
  EXPECT_EQ(opened.takeFirst().at(0).toByteArray(), clean);
  EXPECT_EQ(shown.list.Directory(), clean);
}

TEST(FolderList, ADoubleClickOpensOneFolderOnly) {
  TestFolder folder;
  ASSERT_TRUE(folder.isValid());
  const QByteArray clean = CleanFolderPath(folder.path());
  // Once a is open, the line under the pointer is a itself and b lies just below it: a second
  // opening would show up as a second signal.
  MakeFolder(clean + "/a");
  MakeFolder(clean + "/a/b");

  ShownList shown;
  shown.list.setDirectory(clean);
  QSignalSpy opened(&shown.list, &FolderList::directoryOpened);
  // What a widget receives from a double-click: press, release, double-click, release.
  const QPoint pointer = shown.centreOf(shown.rowOf(clean + "/a"));
  QTest::mouseClick(shown.list.viewport(), Qt::LeftButton, {}, pointer);
  QTest::mouseDClick(shown.list.viewport(), Qt::LeftButton, {}, pointer);
  QTest::mouseRelease(shown.list.viewport(), Qt::LeftButton, {}, pointer);
  ASSERT_EQ(opened.count(), 1);
  EXPECT_EQ(opened.takeFirst().at(0).toByteArray(), clean + "/a");
  EXPECT_EQ(shown.list.Directory(), clean + "/a");
}

TEST(FolderList, EnterOpensTheHighlightedFolder) {
  TestFolder folder;
  ASSERT_TRUE(folder.isValid());
  const QByteArray clean = CleanFolderPath(folder.path());
  for (const char* name : {"one", "two"}) MakeFolder(clean + '/' + name);

  ShownList shown;
  shown.list.setDirectory(clean);
  QSignalSpy opened(&shown.list, &FolderList::directoryOpened);
  shown.list.setFocus();
  QTest::keyClick(&shown.list, Qt::Key_Down);
  QTest::keyClick(&shown.list, Qt::Key_Down);
  EXPECT_EQ(opened.count(), 0);
  QTest::keyClick(&shown.list, Qt::Key_Return);
  ASSERT_EQ(opened.count(), 1);
  EXPECT_EQ(opened.takeFirst().at(0).toByteArray(), clean + "/two");
}

}  // namespace
}  // namespace velloran
