// Which entries of a folder the browser lists, in which order, and how folder paths split.
#include "files/listing.h"

#include "tests/support/folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>

namespace velloran {
namespace {

using testing::TestFolder;

// ReadFileNames keeps regular files and symlinks that resolve to files. It drops names starting
// with a dot, folders, links to folders, dangling links and the pipe. The read-only file and the
// name whose bytes are not valid UTF-8 are still listed, so neither permissions nor encoding
// filter a file out.
TEST(FolderScan, ListsRegularFilesAndLinksToFilesOnly) {
  TestFolder folder;
  ASSERT_TRUE(folder.isValid());
  folder.create("plain.txt");
  folder.create("locked.txt");
  ASSERT_EQ(chmod(folder.pathOf("locked.txt").constData(), 0444), 0);
  folder.create(".hidden");
  folder.create(QByteArray("caf\xC3(.txt"));
  ASSERT_EQ(mkdir(folder.pathOf("folder").constData(), 0755), 0);
  ASSERT_EQ(mkdir(folder.pathOf(".dotfolder").constData(), 0755), 0);
  // The link target is relative, so it resolves against the test folder, not the current
  // directory.
  ASSERT_EQ(symlink("plain.txt", folder.pathOf("link.txt").constData()), 0);
  ASSERT_EQ(symlink("plain.txt", folder.pathOf(".hiddenlink").constData()), 0);
  ASSERT_EQ(symlink("nowhere.txt", folder.pathOf("dangling.txt").constData()), 0);
  ASSERT_EQ(symlink("folder", folder.pathOf("linkedfolder").constData()), 0);
  ASSERT_EQ(mkfifo(folder.pathOf("pipe").constData(), 0644), 0);

  // The names come out in plain byte order: 'c' < 'l' < 'p', and "link" < "locked" because 'i' <
  // 'o'.
  const QList<QByteArray> expected{QByteArray("caf\xC3(.txt"), "link.txt", "locked.txt",
                                   "plain.txt"};
  EXPECT_EQ(ReadFileNames(folder.path()), expected);
}

// ReadSubfolderNames keeps hidden folders, unlike ReadFileNames, and follows links to folders. It
// drops dangling links, files and the pipe.
TEST(FolderScan, SubfoldersIncludeHiddenOnesAndLinksToFolders) {
  TestFolder folder;
  ASSERT_TRUE(folder.isValid());
  for (const char* name : {"beta", ".cache", "Alpha"})
    ASSERT_EQ(mkdir(folder.pathOf(name).constData(), 0755), 0);
  folder.create("file.txt");
  ASSERT_EQ(symlink("beta", folder.pathOf("linked").constData()), 0);
  ASSERT_EQ(symlink("gone", folder.pathOf("dangling").constData()), 0);
  ASSERT_EQ(mkfifo(folder.pathOf("pipe").constData(), 0644), 0);

  // The byte-order sort puts '.' (0x2E) before 'A' (0x41) before lowercase 'b', so the order is
  // case-sensitive, not alphabetical.
  const QList<QByteArray> expected{".cache", "Alpha", "beta", "linked"};
  EXPECT_EQ(ReadSubfolderNames(folder.path()), expected);
}

// Every path that cannot be opened as a folder gives an empty list from both readers. This covers
// a missing name, a regular file, the empty path, and a path carrying a NUL byte.
TEST(FolderScan, AFolderThatCannotBeReadGivesNothing) {
  TestFolder folder;
  ASSERT_TRUE(folder.isValid());
  folder.create("file.txt");
  const QByteArray cases[] = {
      folder.pathOf("missing"),
      folder.pathOf("file.txt"),                  // a file, not a folder
      "", folder.path() + QByteArray("\0/x", 3),  // a NUL would cut the path short
  };
  for (const QByteArray& path : cases) {
    EXPECT_TRUE(ReadFileNames(path).isEmpty()) << path.constData();
    EXPECT_TRUE(ReadSubfolderNames(path).isEmpty()) << path.constData();
  }
}

}  // namespace
}  // namespace velloran
