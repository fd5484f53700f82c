// The file services on a real temporary folder.
#include "rules/fileservice.h"
#include "rules/names.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace velloran {
namespace {

class FileServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(temp_.isValid()); }

  QByteArray folder() const { return QFile::encodeName(temp_.path()); }
  QByteArray path(const QByteArray& name) const { return JoinPath(folder(), name); }

  void write(const QByteArray& name, const QByteArray& contents) const {
    QFile file(QFile::decodeName(path(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
  }
  QByteArray read(const QByteArray& name) const {
    QFile file(QFile::decodeName(path(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  QStringList listing() const {
    return QDir(temp_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                            QDir::NoDotAndDotDot,
                                        QDir::Name);
  }

  QTemporaryDir temp_;
};

// A plain rename inside one folder must leave exactly one entry under the new name, with the old
// contents.
TEST_F(FileServiceTest, RenameMovesTheFileWithinItsFolder) {
  write("a.txt", "A");
  EXPECT_EQ(RenameFile(folder(), "a.txt", "b.txt"), RenameResult::Renamed);
  EXPECT_EQ(listing(), QStringList{"b.txt"});
  EXPECT_EQ(read("b.txt"), "A");
}

// The result is TargetExists, and both files keep their own contents afterwards, so neither file
// was replaced.
TEST_F(FileServiceTest, RenameNeverOverwritesAnExistingFile) {
  write("a.txt", "A");
  write("b.txt", "B");
  EXPECT_EQ(RenameFile(folder(), "a.txt", "b.txt"), RenameResult::TargetExists);
  EXPECT_EQ(read("a.txt"), "A");
  EXPECT_EQ(read("b.txt"), "B");
}

// The dangling link points to a name that does not exist, yet it still counts as taken: the check
// sees the link itself, not its target. For the folder the test asks only that the rename did not
// happen, leaving the exact result open.
TEST_F(FileServiceTest, RenameNeverReplacesALinkOrAFolder) {
  write("a.txt", "A");
  ASSERT_EQ(symlink("nowhere", path("dangling").constData()), 0);
  ASSERT_TRUE(QDir(temp_.path()).mkdir("sub"));
  EXPECT_EQ(RenameFile(folder(), "a.txt", "dangling"), RenameResult::TargetExists);
  EXPECT_NE(RenameFile(folder(), "a.txt", "sub"), RenameResult::Renamed);
  EXPECT_EQ(read("a.txt"), "A");
  EXPECT_EQ(listing(), (QStringList{"a.txt", "dangling", "sub"}));
}

// The case-only rename must report Renamed and leave the new spelling in the listing, not the old
// one.
TEST_F(FileServiceTest, CaseOnlyRenameTakesTheNewCase) {
  write("Report.txt", "R");
  EXPECT_EQ(RenameFile(folder(), "Report.txt", "REPORT.TXT"), RenameResult::Renamed);
  EXPECT_EQ(listing(), QStringList{"REPORT.TXT"});
  EXPECT_EQ(read("REPORT.TXT"), "R");
}

// Renaming a file to its own name reports Renamed, not TargetExists, so a file never collides with
// itself.
TEST_F(FileServiceTest, RenameToItsOwnNameChangesNothing) {
  write("a.txt", "A");
  EXPECT_EQ(RenameFile(folder(), "a.txt", "a.txt"), RenameResult::Renamed);
  EXPECT_EQ(listing(), QStringList{"a.txt"});
}

// b.txt is a second hard link to the same file as a.txt, yet the result is TargetExists and both
// names remain. Another name for the same file counts as taken here, unlike another spelling in
// case-only renames.
TEST_F(FileServiceTest, TwoHardLinksOfOneFileStayTwoNames) {
  write("a.txt", "A");
  ASSERT_EQ(link(path("a.txt").constData(), path("b.txt").constData()), 0);
  EXPECT_EQ(RenameFile(folder(), "a.txt", "b.txt"), RenameResult::TargetExists);
  EXPECT_EQ(listing(), (QStringList{"a.txt", "b.txt"}));
}

// Each bad name is tried both as the source and as the target. The listing and the empty sub
// folder afterwards show that nothing moved. "a\0b" keeps its embedded NUL through the length
// argument, so a call taking a C string would see only "a".
TEST_F(FileServiceTest, NamesThatLeaveTheFolderAreRefusedWithoutTouchingTheDisk) {
  ASSERT_TRUE(QDir(temp_.path()).mkdir("sub"));
  write("a.txt", "A");
  for (const QByteArray& bad : {QByteArray("sub/a.txt"), QByteArray("../a.txt"),
                                QByteArray("."), QByteArray(".."), QByteArray(""),
                                QByteArray("/tmp/a.txt"), QByteArray("a\0b", 3)}) {
    EXPECT_EQ(RenameFile(folder(), "a.txt", bad), RenameResult::Refused) << bad.constData();
    EXPECT_EQ(RenameFile(folder(), bad, "b.txt"), RenameResult::Refused) << bad.constData();
  }
  EXPECT_EQ(listing(), (QStringList{"a.txt", "sub"}));
  EXPECT_TRUE(QDir(temp_.path() + "/sub").isEmpty());
}

TEST_F(FileServiceTest, ARefusedRenameSaysWhy) {
  write("a.txt", "A");
  write("taken.txt", "T");
  // Each kind of failure has its own result. A missing source in an existing folder is Gone, a
  // missing folder is Failed, and a 300-byte name is TooLong.
  EXPECT_EQ(RenameFile(folder(), "gone.txt", "b.txt"), RenameResult::Gone);
  EXPECT_EQ(RenameFile(folder(), "a.txt", "taken.txt"), RenameResult::TargetExists);
  EXPECT_EQ(RenameFile(folder(), "a.txt", QByteArray(300, 'x')), RenameResult::TooLong);
  EXPECT_EQ(RenameFile(folder() + "/missing", "a.txt", "b.txt"), RenameResult::Failed);
  EXPECT_EQ(read("a.txt"), "A");
  EXPECT_EQ(read("taken.txt"), "T");
}

// The folder held is the folder listed: its path is checked against it, and the calls reach it
// wherever it went.
TEST_F(FileServiceTest, AHeldFolderKnowsWhenItsPathLeadsElsewhere) {
  ASSERT_TRUE(QDir(temp_.path()).mkdir("chosen"));
  ASSERT_TRUE(QDir(temp_.path()).mkdir("other"));
  write("chosen/a.txt", "A");
  const QByteArray chosen = path("chosen");
  const Folder held(chosen);
  ASSERT_TRUE(held.isOpen());
  EXPECT_TRUE(held.IsAt(chosen));
  // A trailing slash on the same path still matches, while an empty path never matches.
  EXPECT_TRUE(held.IsAt(chosen + "/"));
  EXPECT_FALSE(held.IsAt(path("other")));
  EXPECT_FALSE(held.IsAt(""));

  // After the folder is renamed on disk, the old path no longer matches and the new one does, so
  // IsAt compares against the held folder itself rather than a stored path.
  ASSERT_EQ(rename(chosen.constData(), path("moved").constData()), 0);
  EXPECT_FALSE(held.IsAt(chosen));
  EXPECT_TRUE(held.IsAt(path("moved")));
  // The old path now exists again, but as a link to "other", so it still does not match the held
  // folder.
  ASSERT_EQ(symlink(path("other").constData(), chosen.constData()), 0);
  EXPECT_FALSE(held.IsAt(chosen));
  // Still the folder it was: the rename happens in the moved folder, not behind the link.
  EXPECT_EQ(held.Rename("a.txt", "b.txt"), RenameResult::Renamed);
  EXPECT_EQ(read("moved/b.txt"), "A");
  EXPECT_TRUE(QDir(temp_.path() + "/other").isEmpty());

  // A default Folder is not open: it matches no path, and Rename reports Failed without touching
  // anything.
  const Folder none;
  EXPECT_FALSE(none.isOpen());
  EXPECT_FALSE(none.IsAt(path("moved")));
  EXPECT_EQ(none.Rename("b.txt", "c.txt"), RenameResult::Failed);
}

TEST_F(FileServiceTest, DeleteRemovesAWritableFile) {
  write("a.txt", "A");
  EXPECT_EQ(DeleteFile(folder(), "a.txt"), DeleteResult::Deleted);
  EXPECT_TRUE(listing().isEmpty());
}

// unlink needs write permission on the folder, not on the file, so removing a 0444 file would
// succeed on its own. DeleteResult::ReadOnly therefore shows that DeleteFile checks the file's own
// mode bits before deleting.
TEST_F(FileServiceTest, DeleteRefusesAReadOnlyFileEvenForRoot) {
  write("locked.txt", "L");
  ASSERT_EQ(chmod(path("locked.txt").constData(), 0444), 0);
  EXPECT_EQ(DeleteFile(folder(), "locked.txt"), DeleteResult::ReadOnly);
  EXPECT_EQ(read("locked.txt"), "L");
  chmod(path("locked.txt").constData(), 0644);
}

// Deleting the link removes only the link entry; a.txt remains.
TEST_F(FileServiceTest, DeleteRemovesALinkNotItsTarget) {
  write("a.txt", "A");
  ASSERT_EQ(symlink("a.txt", path("link").constData()), 0);
  EXPECT_EQ(DeleteFile(folder(), "link"), DeleteResult::Deleted);
  EXPECT_EQ(listing(), QStringList{"a.txt"});
}

TEST_F(FileServiceTest, DeleteRefusesFoldersAndNamesOutsideTheFolder) {
  ASSERT_TRUE(QDir(temp_.path()).mkdir("sub"));
  write("a.txt", "A");
  // A folder is refused, and so is "../a.txt", even though it reaches a real file from sub. A
  // missing file reports Failed, and the listing shows nothing changed.
  EXPECT_EQ(DeleteFile(folder(), "sub"), DeleteResult::Refused);
  EXPECT_EQ(DeleteFile(folder() + "/sub", "../a.txt"), DeleteResult::Refused);
  EXPECT_EQ(DeleteFile(folder(), "gone.txt"), DeleteResult::Failed);
  EXPECT_EQ(listing(), (QStringList{"a.txt", "sub"}));
}

// FileExists on a full path and Folder::Exists on a plain name must agree for each case: a file
// and a dangling link exist, a folder and a missing name do not.
TEST_F(FileServiceTest, FileExistsIsFalseForAFolderAndTrueForAnyLink) {
  write("a.txt", "A");
  ASSERT_TRUE(QDir(temp_.path()).mkdir("sub"));
  ASSERT_EQ(symlink("nowhere", path("dangling").constData()), 0);
  write("sub/inner.txt", "I");
  const Folder held(folder());
  const struct {
    QByteArray name;
    bool exists;
  } cases[] = {
      {"a.txt", true}, {"dangling", true}, {"sub", false}, {"gone", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileExists(path(c.name)), c.exists) << c.name.constData();
    EXPECT_EQ(held.Exists(c.name), c.exists) << c.name.constData();
  }
  EXPECT_FALSE(FileExists(folder()));
  // The held folder answers only for names directly inside it.
  EXPECT_TRUE(FileExists(path("sub/inner.txt")));
  for (const QByteArray& outside : {QByteArray("sub/inner.txt"), QByteArray("."),
                                    QByteArray(".."), QByteArray("")})
    EXPECT_FALSE(held.Exists(outside)) << outside.constData();
  // A Folder opened on a path that does not exist answers false instead of failing.
  EXPECT_FALSE(Folder(path("gone")).Exists("a.txt"));
}

}  // namespace
}  // namespace velloran
