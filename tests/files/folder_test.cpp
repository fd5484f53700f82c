// The held folder on a real temporary folder: rename, delete, and the folder it holds.
#include "files/folder.h"
#include "files/deletion.h"
#include "names/names.h"
#include "tests/support/folder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace velloran {
namespace {

using testing::TestFolder;
using Names = QList<QByteArray>;

// Fixture for the folder tests: gtest builds a fresh fixture for each test, so every test starts
// with its own TestFolder, and the helpers below take names relative to it.
class FileServiceTest : public ::testing::Test {
 protected:
  // Stops the test at once when the temporary folder could not be made, so no helper runs against
  // an invalid path.
  void SetUp() override { ASSERT_TRUE(temp_.isValid()); }

  QByteArray folder() const { return temp_.path(); }
  // Full paths are needed only for the raw POSIX calls (symlink, mkdir, link, chmod) that set up
  // odd entries without going through Folder.
  QByteArray path(const QByteArray& name) const { return JoinPath(folder(), name); }

  // Being an ASSERT in a void helper, a failed create ends only this helper, not the calling test;
  // the name is streamed so the failure says which file it was.
  void write(const QByteArray& name, const QByteArray& contents) const {
    ASSERT_TRUE(temp_.create(name, contents)) << name.constData();
  }
  QByteArray read(const QByteArray& name) const { return temp_.contents(name); }
  // The tests compare this against lists written in name order, e.g. {"a.txt", "dangling", "sub"},
  // whatever order the files were made in.
  Names listing() const { return temp_.names(); }

  TestFolder temp_;
};

TEST_F(FileServiceTest, RenameMovesTheFileWithinItsFolder) {
  write("a.txt", "A");
  // The listing that follows must hold only b.txt, so the old name is gone rather than copied, and
  // the contents travel with it.
  EXPECT_EQ(Folder(folder()).Rename("a.txt", "b.txt"), RenameResult::Renamed);
  EXPECT_EQ(listing(), Names{"b.txt"});
  EXPECT_EQ(read("b.txt"), "A");
}

TEST_F(FileServiceTest, RenameNeverOverwritesAnExistingFile) {
  write("a.txt", "A");
  write("b.txt", "B");
  // TargetExists with both contents unchanged shows that neither file was written over, in either
  // direction.
  EXPECT_EQ(Folder(folder()).Rename("a.txt", "b.txt"), RenameResult::TargetExists);
  EXPECT_EQ(read("a.txt"), "A");
  EXPECT_EQ(read("b.txt"), "B");
}

TEST_F(FileServiceTest, RenameNeverReplacesALinkOrAFolder) {
  write("a.txt", "A");
  // The link points at a name that does not exist, yet its own entry must still count as a taken
  // name.
  ASSERT_EQ(symlink("nowhere", path("dangling").constData()), 0);
  ASSERT_EQ(mkdir(path("sub").constData(), 0755), 0);
  EXPECT_EQ(Folder(folder()).Rename("a.txt", "dangling"), RenameResult::TargetExists);
  // Only success is ruled out here: for a folder target any other result is accepted, as long as
  // a.txt and the folder stay as they were.
  EXPECT_NE(Folder(folder()).Rename("a.txt", "sub"), RenameResult::Renamed);
  EXPECT_EQ(read("a.txt"), "A");
  EXPECT_EQ(listing(), (Names{"a.txt", "dangling", "sub"}));
}

TEST_F(FileServiceTest, CaseOnlyRenameTakesTheNewCase) {
  write("Report.txt", "R");
  // Names differing only in case are different targets: the result is Renamed, not TargetExists,
  // and the listing shows only the new spelling.
  EXPECT_EQ(Folder(folder()).Rename("Report.txt", "REPORT.TXT"), RenameResult::Renamed);
  EXPECT_EQ(listing(), Names{"REPORT.TXT"});
  EXPECT_EQ(read("REPORT.TXT"), "R");
}

TEST_F(FileServiceTest, RenameToItsOwnNameChangesNothing) {
  write("a.txt", "A");
  // Renaming to the same name reports Renamed rather than TargetExists, and the single entry is
  // left as it was.
  EXPECT_EQ(Folder(folder()).Rename("a.txt", "a.txt"), RenameResult::Renamed);
  EXPECT_EQ(listing(), Names{"a.txt"});
}

TEST_F(FileServiceTest, TwoHardLinksOfOneFileStayTwoNames) {
  write("a.txt", "A");
  // b.txt becomes a second name of the same inode; POSIX rename succeeds and changes nothing when
  // both names are one file, so TargetExists must come from a check of the name, and both names
  // stay.
  ASSERT_EQ(link(path("a.txt").constData(), path("b.txt").constData()), 0);
  EXPECT_EQ(Folder(folder()).Rename("a.txt", "b.txt"), RenameResult::TargetExists);
  EXPECT_EQ(listing(), (Names{"a.txt", "b.txt"}));
}

TEST_F(FileServiceTest, NamesThatLeaveTheFolderAreRefusedWithoutTouchingTheDisk) {
  ASSERT_EQ(mkdir(path("sub").constData(), 0755), 0);
  write("a.txt", "A");
  // The embedded-NUL name is built with an explicit length of 3 because a C string would end at
  // the NUL and give just "a".
  for (const QByteArray& bad :
       {QByteArray("sub/a.txt"), QByteArray("../a.txt"), QByteArray("."), QByteArray(".."),
        QByteArray(""), QByteArray("/tmp/a.txt"), QByteArray("a\0b", 3)}) {
    // Every bad name is tried both as target and as source; an empty sub afterwards shows that
    // "sub/a.txt" did not move the file into the subfolder.
    EXPECT_EQ(Folder(folder()).Rename("a.txt", bad), RenameResult::Refused) << bad.constData();
    EXPECT_EQ(Folder(folder()).Rename(bad, "b.txt"), RenameResult::Refused) << bad.constData();
  }
  EXPECT_EQ(listing(), (Names{"a.txt", "sub"}));
  EXPECT_TRUE(TestFolder(path("sub")).names().isEmpty());
}

TEST_F(FileServiceTest, ARefusedRenameSaysWhy) {
  write("a.txt", "A");
  write("taken.txt", "T");
  EXPECT_EQ(Folder(folder()).Rename("gone.txt", "b.txt"), RenameResult::Gone);
  EXPECT_EQ(Folder(folder()).Rename("a.txt", "taken.txt"), RenameResult::TargetExists);
  // A 300-byte name is longer than a single name may be on common file systems (255 bytes), so the
  // result is TooLong rather than a generic failure.
  EXPECT_EQ(Folder(folder()).Rename("a.txt", QByteArray(300, 'x')), RenameResult::TooLong);
  // No folder can be opened at a missing path, so the rename reports Failed, where a missing
  // source in an opened folder reports Gone.
  EXPECT_EQ(Folder(folder() + "/missing").Rename("a.txt", "b.txt"), RenameResult::Failed);
  EXPECT_EQ(read("a.txt"), "A");
  EXPECT_EQ(read("taken.txt"), "T");
}

// A folder's identity tells whether a path still leads to the folder looked at earlier, without
// holding it; a held folder's calls reach it wherever it went.
TEST_F(FileServiceTest, AFolderIsKnownAgainByItsIdentityAndHeldWhereverItGoes) {
  // The identity is taken while the path still leads to "chosen", then compared after the path has
  // been changed under it.
  ASSERT_EQ(mkdir(path("chosen").constData(), 0755), 0);
  ASSERT_EQ(mkdir(path("other").constData(), 0755), 0);
  write("chosen/a.txt", "A");
  const QByteArray chosen = path("chosen");
  const FolderIdentity listed = Folder(chosen).Identity();
  ASSERT_TRUE(listed.known());
  EXPECT_GE(listed.mountId, 0);
  EXPECT_TRUE(Folder(chosen).Identity().IsSameFolder(listed));
  // A trailing slash is another spelling of the same path, so it must give an identity that
  // matches.
  EXPECT_TRUE(Folder(chosen + "/").Identity().IsSameFolder(listed));
  EXPECT_FALSE(Folder(path("other")).Identity().IsSameFolder(listed));
  // A default Folder has no identity; an unknown identity never matches anything, not even another
  // unknown one, as the next line checks.
  EXPECT_FALSE(Folder().Identity().IsSameFolder(listed));
  EXPECT_FALSE(FolderIdentity().IsSameFolder(FolderIdentity()));

  // Opened before the move; the renames and the symlink below change only what the path "chosen"
  // leads to, not what held refers to.
  const Folder held(chosen);
  ASSERT_EQ(rename(chosen.constData(), path("moved").constData()), 0);
  EXPECT_FALSE(Folder(chosen).Identity().IsSameFolder(listed));
  EXPECT_TRUE(Folder(path("moved")).Identity().IsSameFolder(listed));
  // The old path now leads through a link to "other", whose identity differs from the listed one.
  ASSERT_EQ(symlink(path("other").constData(), chosen.constData()), 0);
  EXPECT_FALSE(Folder(chosen).Identity().IsSameFolder(listed));
  // Still the folder it was: the rename happens in the moved folder, not behind the link.
  EXPECT_EQ(held.Rename("a.txt", "b.txt"), RenameResult::Renamed);
  EXPECT_EQ(read("moved/b.txt"), "A");
  // An empty "other" shows that the held rename did not follow the link that now stands at the old
  // path.
  EXPECT_TRUE(TestFolder(path("other")).names().isEmpty());

  // A default-constructed Folder is not open, has no identity, and every rename through it reports
  // Failed.
  const Folder none;
  EXPECT_FALSE(none.isOpen());
  EXPECT_FALSE(none.Identity().known());
  EXPECT_EQ(none.Rename("b.txt", "c.txt"), RenameResult::Failed);
}

// A folder removed and made again at its path may get the same inode number: where the file
// system tells birth times, it is still another folder.
TEST(FolderIdentity, TheSameFolderHasTheSameDeviceInodeAndBirth) {
  // Builds an identity field by field so that each case below differs from the listed one in
  // exactly one field.
  const auto identity = [](dev_t device, ino_t inode, bool birthKnown, qint64 seconds,
                           quint32 nanoseconds) {
    FolderIdentity made;
    made.device = device;
    made.inode = inode;
    made.birthKnown = birthKnown;
    made.birthSeconds = seconds;
    made.birthNanoseconds = nanoseconds;
    return made;
  };
  const FolderIdentity listed = identity(2049, 77, true, 1000, 5);
  // Each case changes one field: device, inode, birth second, birth nanosecond, or drops the birth
  // time; only a missing birth time still counts as the same folder, since device and inode then
  // decide alone.
  const struct {
    const char* label;
    FolderIdentity other;
    bool same;
  } cases[] = {
      {"itself", listed, true},
      {"another inode", identity(2049, 78, true, 1000, 5), false},
      {"another device", identity(2050, 77, true, 1000, 5), false},
      {"made again, another second", identity(2049, 77, true, 1001, 5), false},
      {"made again, the same second", identity(2049, 77, true, 1000, 6), false},
      {"no birth told", identity(2049, 77, false, 0, 0), true},
  };
  // Every case is checked in both directions, so IsSameFolder must be symmetric, including when
  // only one side knows its birth time.
  for (const auto& c : cases) {
    EXPECT_EQ(listed.IsSameFolder(c.other), c.same) << c.label;
    EXPECT_EQ(c.other.IsSameFolder(listed), c.same) << c.label;
  }
}

TEST_F(FileServiceTest, DeleteRemovesAWritableFile) {
  write("a.txt", "A");
  // Deleted, and an empty listing afterwards, shows the entry itself is gone.
  EXPECT_EQ(Folder(folder()).Delete("a.txt"), DeleteResult::Deleted);
  EXPECT_TRUE(listing().isEmpty());
}

TEST_F(FileServiceTest, DeleteRefusesAReadOnlyFileEvenForRoot) {
  write("locked.txt", "L");
  ASSERT_EQ(chmod(path("locked.txt").constData(), 0444), 0);
  // The mode is made 0444 first; ReadOnly is expected even when the process could unlink the file,
  // so the answer comes from the file's mode bits.
  EXPECT_EQ(Folder(folder()).Delete("locked.txt"), DeleteResult::ReadOnly);
  EXPECT_EQ(read("locked.txt"), "L");
  chmod(path("locked.txt").constData(), 0644);
}

TEST_F(FileServiceTest, DeleteRemovesALinkNotItsTarget) {
  write("a.txt", "A");
  ASSERT_EQ(symlink("a.txt", path("link").constData()), 0);
  // Only the link's entry goes; a.txt, which it pointed to, stays with its contents.
  EXPECT_EQ(Folder(folder()).Delete("link"), DeleteResult::Deleted);
  EXPECT_EQ(listing(), Names{"a.txt"});
}

TEST_F(FileServiceTest, DeleteRefusesFoldersAndNamesOutsideTheFolder) {
  ASSERT_EQ(mkdir(path("sub").constData(), 0755), 0);
  write("a.txt", "A");
  EXPECT_EQ(Folder(folder()).Delete("sub"), DeleteResult::Refused);
  // The folder is "sub" here, so "../a.txt" names a file in its parent, and it must be refused
  // before anything is touched.
  EXPECT_EQ(Folder(folder() + "/sub").Delete("../a.txt"), DeleteResult::Refused);
  // For Delete a missing file gives Failed; Delete has no separate result for it like Rename's
  // Gone.
  EXPECT_EQ(Folder(folder()).Delete("gone.txt"), DeleteResult::Failed);
  EXPECT_EQ(listing(), (Names{"a.txt", "sub"}));
}

// Many files deleted in turn: every check of a single delete holds for each, a folder or a
// read-only file anywhere in the batch stays, and the run stops where it is told to.
TEST_F(FileServiceTest, DeletingInTurnChecksEveryFileAsASingleDeleteDoes) {
  // Four plain files; the specials are added right after f2 (i == plain / 2 == 2), so the run
  // order is f0, f1, f2, sub, locked.txt, link, ../f0, gone.txt, f3.
  const int plain = 4;
  TestFolder temp;
  const QByteArray folder = temp.path();
  ASSERT_EQ(mkdir(JoinPath(folder, "sub").constData(), 0755), 0);
  ASSERT_TRUE(temp.create("locked.txt", "L"));
  ASSERT_EQ(chmod(JoinPath(folder, "locked.txt").constData(), 0444), 0);
  // A link to a folder: deleting it removes only the link, so "sub" itself stays, as the listing
  // below checks.
  ASSERT_EQ(symlink("sub", JoinPath(folder, "link").constData()), 0);
  NameTable names;
  QList<DeleteResult> expected;
  for (int i = 0; i < plain; ++i) {
    const QByteArray name = "f" + QByteArray::number(i);
    ASSERT_TRUE(temp.create(name, "x"));
    names.append(name);
    expected << DeleteResult::Deleted;
    if (i == plain / 2) {
      const std::pair<QByteArray, DeleteResult> specials[] = {
          {"sub", DeleteResult::Refused},     {"locked.txt", DeleteResult::ReadOnly},
          {"link", DeleteResult::Deleted},    {"../f0", DeleteResult::Refused},
          {"gone.txt", DeleteResult::Failed},
      };
      for (const auto& [special, result] : specials) {
        names.append(special);
        expected << result;
      }
    }
  }
  QList<DeleteResult> results;
  // Start index 0; the first callback is asked before each file and the second gets each answer;
  // both return true here, so all nine names are tried and every answer is collected in order.
  DeleteInTurn(
      Folder(folder), names, 0, [](qsizetype) { return true; },
      [&](qsizetype, DeleteResult result) {
        results << result;
        return true;
      });
  EXPECT_EQ(results, expected);
  // Only the folder and the read-only file are left: every plain file and the link were deleted.
  EXPECT_EQ(temp.names(), (Names{"locked.txt", "sub"}));
  EXPECT_EQ(temp.contents("locked.txt"), "L");
  // Makes the file writable again once its contents have been checked.
  chmod(JoinPath(folder, "locked.txt").constData(), 0644);

  // Told to stop before the third file, or after an answer: the rest stays.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(temp.create("g" + QByteArray::number(i), "x"));
  const NameTable four(Names{"g0", "g1", "g2", "g3"});
  // The first callback is false from index 2 on: g0 and g1 are deleted and the run stops before
  // g2.
  DeleteInTurn(
      Folder(folder), four, 0, [](qsizetype k) { return k < 2; },
      [](qsizetype, DeleteResult) { return true; });
  // Indexes 0 and 1 are already gone and answer Failed, yet the answer callback keeps going; g2 is
  // deleted, its answer returns false, and g3 is never tried.
  DeleteInTurn(
      Folder(folder), four, 0, [](qsizetype) { return true; },
      [](qsizetype k, DeleteResult) { return k < 2; });
  EXPECT_EQ(temp.names(), (Names{"g3", "locked.txt", "sub"}));
  // Set going again where it stopped: only the rest is asked about.
  QList<qsizetype> asked;
  // Starting at index 3 makes the run skip g0 through g2 entirely, so the answer callback is
  // called only for index 3.
  DeleteInTurn(
      Folder(folder), four, 3, [](qsizetype) { return true; },
      [&](qsizetype k, DeleteResult result) {
        asked << k;
        return result == DeleteResult::Deleted;
      });
  EXPECT_EQ(asked, QList<qsizetype>{3});
  EXPECT_EQ(temp.names(), (Names{"locked.txt", "sub"}));
}

// Every entry directly inside the folder, a dangling link and a folder included, is a name taken;
// nothing outside it can be named at all.
TEST_F(FileServiceTest, EveryEntryInsideCountsAsTakenAndNothingOutsideIsReached) {
  // Each case below tries to rename b.txt; none of them succeeds, so b.txt must still be there at
  // the end.
  write("a.txt", "A");
  write("b.txt", "B");
  ASSERT_EQ(mkdir(path("sub").constData(), 0755), 0);
  ASSERT_EQ(symlink("nowhere", path("dangling").constData()), 0);
  write("sub/inner.txt", "I");
  const Folder held(folder());
  const struct {
    QByteArray name;
    RenameResult result;
  } cases[] = {
      {"a.txt", RenameResult::TargetExists}, {"dangling", RenameResult::TargetExists},
      {"sub", RenameResult::TargetExists},   {"sub/inner.txt", RenameResult::Refused},
      {".", RenameResult::Refused},          {"..", RenameResult::Refused},
      {"", RenameResult::Refused},
  };
  // A dangling link and a folder are as taken as a file; a name with a slash, ".", ".." or an
  // empty name is refused outright, and sub/inner.txt is never reached.
  for (const auto& c : cases)
    EXPECT_EQ(held.Rename("b.txt", c.name), c.result) << c.name.constData();
  // A Folder at a path that does not exist cannot rename anything and reports Failed.
  EXPECT_EQ(Folder(path("gone")).Rename("a.txt", "c.txt"), RenameResult::Failed);
  EXPECT_EQ(listing(), (Names{"a.txt", "b.txt", "dangling", "sub"}));
  EXPECT_EQ(read("sub/inner.txt"), "I");
}

}  // namespace
}  // namespace velloran
