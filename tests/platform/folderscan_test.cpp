// Which entries of a folder the browser lists, in which order, and how folder paths split.
#include "platform/folderscan.h"

#include "tests/platform/removeatend.h"
#include "tests/support/folder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velloran {
namespace {

using testing::RemoveAtEnd;
using testing::TestFolder;

// ReadFileNames lists regular files and links that resolve to regular files, sorted case-blind. It
// passes over hidden entries, including a hidden link, and it also skips folders, links to
// folders, dangling links and pipes. A read-only file and a name that is not valid UTF-8 are still
// listed.
TEST(FolderScan, ListsRegularFilesAndLinksToFilesOnly) {
  TestFolder folder;
  ASSERT_TRUE(folder.isValid());
  folder.create("plain.txt");
  folder.create("locked.txt");
  ASSERT_EQ(chmod(folder.pathOf("locked.txt").constData(), 0444), 0);
  folder.create(".hidden");
  folder.create(QByteArray("caf\xC3(.txt"));
  // The object is declared after folder, so it is destroyed first and removes the file before the
  // folder is cleaned up.
  const RemoveAtEnd broken{folder.pathOf("caf\xC3(.txt")};
  ASSERT_EQ(mkdir(folder.pathOf("folder").constData(), 0755), 0);
  ASSERT_EQ(mkdir(folder.pathOf(".dotfolder").constData(), 0755), 0);
  ASSERT_EQ(symlink("plain.txt", folder.pathOf("link.txt").constData()), 0);
  ASSERT_EQ(symlink("plain.txt", folder.pathOf(".hiddenlink").constData()), 0);
  ASSERT_EQ(symlink("nowhere.txt", folder.pathOf("dangling.txt").constData()), 0);
  ASSERT_EQ(symlink("folder", folder.pathOf("linkedfolder").constData()), 0);
  ASSERT_EQ(mkfifo(folder.pathOf("pipe").constData(), 0644), 0);

  const QList<QByteArray> expected{QByteArray("caf\xC3(.txt"), "link.txt", "locked.txt",
                                   "plain.txt"};
  EXPECT_EQ(ReadFileNames(folder.path()), expected);
}

// ReadSubfolderNames keeps hidden folders and links that resolve to folders. It drops files,
// dangling links and pipes. In the case-blind order, ".cache" comes before the letters, and
// "Alpha" comes before "beta".
TEST(FolderScan, SubfoldersIncludeHiddenOnesAndLinksToFolders) {
  TestFolder folder;
  ASSERT_TRUE(folder.isValid());
  for (const char* name : {"beta", ".cache", "Alpha"})
    ASSERT_EQ(mkdir(folder.pathOf(name).constData(), 0755), 0);
  folder.create("file.txt");
  ASSERT_EQ(symlink("beta", folder.pathOf("linked").constData()), 0);
  ASSERT_EQ(symlink("gone", folder.pathOf("dangling").constData()), 0);
  ASSERT_EQ(mkfifo(folder.pathOf("pipe").constData(), 0644), 0);

  const QList<QByteArray> expected{".cache", "Alpha", "beta", "linked"};
  EXPECT_EQ(ReadSubfolderNames(folder.path()), expected);
}

// Each of these paths yields empty lists from both readers rather than an error. The NUL case must
// not fall back to listing folder.path() itself.
TEST(FolderScan, AFolderThatCannotBeReadGivesNothing) {
  TestFolder folder;
  ASSERT_TRUE(folder.isValid());
  folder.create("file.txt");
  const QByteArray cases[] = {
      folder.pathOf("missing"),
      folder.pathOf("file.txt"),  // a file, not a folder
      "",
      folder.path() + QByteArray("\0/x", 3),  // a NUL would cut the path short
  };
  for (const QByteArray& path : cases) {
    EXPECT_TRUE(ReadFileNames(path).isEmpty()) << path.constData();
    EXPECT_TRUE(ReadSubfolderNames(path).isEmpty()) << path.constData();
  }
}

// SortCaseBlind compares folded names without natural numbering, so "photo10.jpg" sorts before
// "photo2.jpg". Names that fold alike are ordered by their raw bytes, so "A.txt" comes before
// "a.txt". An empty list stays empty.
TEST(FolderScan, SortIsCaseBlindWithTiesInByteOrder) {
  const struct {
    QList<QByteArray> names, sorted;
  } cases[] = {
      {{"photo2.jpg", "photo10.jpg", "photo1.jpg"}, {"photo1.jpg", "photo10.jpg", "photo2.jpg"}},
      {{"c.txt", "B.txt", "a.txt"}, {"a.txt", "B.txt", "c.txt"}},
      {{"a.txt", "B.txt", "A.txt"}, {"A.txt", "a.txt", "B.txt"}},
      // É and é fold alike and sort after z, as their code points do.
      {{"\xC3\xA9lan", "Zeta", "\xC3\x89lan"}, {"Zeta", "\xC3\x89lan", "\xC3\xA9lan"}},
      // Broken UTF-8 shows as the same replacement character; the bytes still tell them apart.
      {{"x\xFF", "x\xFE", "X"}, {"X", "x\xFE", "x\xFF"}},
      // Punctuation between Z and a, names alike in their first eight letters, and a name that
      // is the start of others; the same names with one beyond ASCII keep the same order.
      {{"photo_0001.JPEG", "photoa", "Photo_0001.jpg", "photo_1", "photo_0001.jpg", "PHOTO[1]",
        "photo^1", "photo"},
       {"photo", "PHOTO[1]", "photo^1", "photo_0001.JPEG", "Photo_0001.jpg", "photo_0001.jpg",
        "photo_1", "photoa"}},
      {{"photo_0001.JPEG", "photoa", "\xC3\xA9", "Photo_0001.jpg", "photo_1", "photo_0001.jpg",
        "PHOTO[1]", "photo^1", "photo"},
       {"photo", "PHOTO[1]", "photo^1", "photo_0001.JPEG", "Photo_0001.jpg", "photo_0001.jpg",
        "photo_1", "photoa", "\xC3\xA9"}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    QList<QByteArray> names = c.names;
    SortCaseBlind(names);
    EXPECT_EQ(names, c.sorted) << c.names.join(' ').constData();
  }
}

// CleanFolderPath resolves a relative or empty path against the process's current folder. It
// collapses repeated slashes, drops "." levels, and resolves ".." by text, so "/.." stays at the
// root. It removes a trailing slash except on the root, and it leaves bytes that are not valid
// UTF-8 unchanged.
TEST(FolderScan, CleanFolderPathIsAbsoluteWithoutEmptyDotOrDotDotLevels) {
  const QByteArray current = QFile::encodeName(QDir::currentPath());
  const struct {
    QByteArray folder, clean;
  } cases[] = {
      {"/", "/"},
      {"//", "/"},
      {"/home/user/", "/home/user"},
      {"/home//user/./photos", "/home/user/photos"},
      {"/home/user/../other", "/home/other"},
      {"/..", "/"},
      {"", current == "/" ? "/" : current},
      {"trip", current == "/" ? "/trip" : current + "/trip"},
      {QByteArray("/caf\xC3(/x"), QByteArray("/caf\xC3(/x")},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanFolderPath(c.folder), c.clean) << c.folder.constData();
}

// PathLevels gives every ancestor from "/" down to the folder itself, one entry per level. The
// root alone is a single level.
TEST(FolderScan, PathLevelsRunFromTheRootDown) {
  const struct {
    QByteArray folder;
    QList<QByteArray> levels;
  } cases[] = {
      {"/", {"/"}},
      {"/home", {"/", "/home"}},
      {"/home/user/photos", {"/", "/home", "/home/user", "/home/user/photos"}},
  };
  for (const auto& c : cases) EXPECT_EQ(PathLevels(c.folder), c.levels) << c.folder.constData();
}

// Exactly one separator is added, so a subfolder of the root is "/home" and not "//home".
TEST(FolderScan, SubfolderPathAddsOneSeparator) {
  EXPECT_EQ(SubfolderPath("/", "home"), "/home");
  EXPECT_EQ(SubfolderPath("/home", "user"), "/home/user");
}

}  // namespace
}  // namespace velloran
