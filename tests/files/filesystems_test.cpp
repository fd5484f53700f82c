// The rename service on every file system a user renames on, each made and mounted by the test
// on an image of its own: camera cards and USB sticks (FAT and exFAT, through their FUSE drivers
// and the kernel's), Windows disks (NTFS, with and without ignore_case) and the kernel's own file
// systems for comparison. A file system that cannot be mounted here is skipped with the reason.
#include "files/folder.h"
#include "files/runplan.h"
#include "names/names.h"
#include "names/newnames.h"
#include "tests/support/folder.h"
#include "tests/support/mounts.h"
#include "tests/support/plans.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <utility>

// Runs once, just after the next hard link the rename service makes, so that a test can act in
// that moment as another program would.
static std::function<void(const char* name)> afterNextLink;

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  static const auto link = reinterpret_cast<int (*)(int, const char*, int, const char*, int)>(
      dlsym(RTLD_NEXT, "linkat"));
  const int result = link(fromFolder, from, toFolder, to, flags);
  if (afterNextLink) std::exchange(afterNextLink, {})(from);
  return result;
}

// Runs once, just after the next plain rename the rename service makes.
static std::function<void(const char* to)> afterNextRename;

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  static const auto move =
      reinterpret_cast<int (*)(int, const char*, int, const char*)>(dlsym(RTLD_NEXT, "renameat"));
  const int result = move(fromFolder, from, toFolder, to);
  if (afterNextRename) std::exchange(afterNextRename, {})(to);
  return result;
}

// Runs just before and just after each empty file the rename service makes to reserve a name
// (made is false before), while it is set.
static std::function<void(const char* name, bool made)> atReservation;

extern "C" int mknodat(int folder, const char* name, mode_t mode, dev_t device) {
  static const auto make =
      reinterpret_cast<int (*)(int, const char*, mode_t, dev_t)>(dlsym(RTLD_NEXT, "mknodat"));
  if (atReservation) atReservation(name, false);
  const int result = make(folder, name, mode, device);
  if (atReservation && result == 0) atReservation(name, true);
  return result;
}

namespace velloran {

void PrintTo(RenameResult result, std::ostream* out) {
  static const char* const kNames[] = {"Renamed",  "TargetExists", "Refused",   "TooLong",
                                       "Gone",     "NotAllowed",   "Failed",    "KeptAside",
                                       "DiskFull", "ReadOnly",     "VolumeGone"};
  *out << kNames[static_cast<int>(result)];
}

void PrintTo(RenameStrategy strategy, std::ostream* out) {
  static const char* const kNames[] = {"Unknown", "NoReplaceRename", "LinkAndUnlink",
                                       "Reservation"};
  *out << kNames[static_cast<int>(strategy)];
}

namespace {

using testing::FileSystemKind;
using testing::KindName;
using testing::KindTestName;
using testing::ScratchMount;
using testing::TestFolder;
using Names = QList<QByteArray>;

// How each file system behaves, as the rename service must find out for itself.
struct Behaviour {
  FileSystemKind kind;
  bool caseBlind;
  RenameStrategy strategy;
  bool refusesWindowsCharacters;  // ? * : < > | " and backslash
  RenameResult nameOf256Letters;  // FAT through FUSE says EPERM to a name too long
  bool hasLinks;                  // symbolic links, for a target that is one
  bool listsInLowerCase;          // lowntfs-3g with ignore_case: ntfs-3g shows the stored names
  bool takesUtf8Names;            // fusefat takes ASCII names only
};

void PrintTo(const Behaviour& behaviour, std::ostream* out) { *out << KindName(behaviour.kind); }

const Behaviour kBehaviours[] = {
    // kind, case-blind, strategy, refuses ?*:..., a name of 256 letters, symbolic links,
    // lists in lower case, takes UTF-8 names
    {FileSystemKind::Tmpfs, false, RenameStrategy::NoReplaceRename, false, RenameResult::TooLong,
     true, false, true},
    {FileSystemKind::Ext4, false, RenameStrategy::NoReplaceRename, false, RenameResult::TooLong,
     true, false, true},
    {FileSystemKind::KernelVfat, true, RenameStrategy::NoReplaceRename, true, RenameResult::TooLong,
     false, false, true},
    {FileSystemKind::ExfatFuse, true, RenameStrategy::Reservation, true, RenameResult::TooLong,
     false, false, true},
    {FileSystemKind::FatFuse, true, RenameStrategy::Reservation, true, RenameResult::Refused, false,
     false, false},
    {FileSystemKind::Ntfs3g, false, RenameStrategy::LinkAndUnlink, false, RenameResult::TooLong,
     true, false, true},
    {FileSystemKind::LowNtfs3gIgnoreCase, true, RenameStrategy::LinkAndUnlink, false,
     RenameResult::TooLong, true, true, true},
};

class FileSystemTest : public ::testing::TestWithParam<Behaviour> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(work_.isValid());
    mount_ = std::make_unique<ScratchMount>(GetParam().kind, QFile::encodeName(work_.path()));
    if (!mount_->mounted()) GTEST_SKIP() << mount_->whyNot().constData();
    // A folder of its own, as on a camera card: the root of some file systems holds entries
    // of their own.
    folder_ = mount_->path() + "/DCIM";
    ASSERT_EQ(mkdir(folder_.constData(), 0755), 0) << strerror(errno);
  }
  void TearDown() override { mount_.reset(); }

  QByteArray path(const QByteArray& name) const { return folder_ + '/' + name; }
  void write(const QByteArray& name, const QByteArray& contents) const {
    ASSERT_TRUE(TestFolder(folder_).create(name, contents)) << name.constData();
  }
  void write(const QByteArray& name) const { write(name, "contents of " + name); }
  QByteArray read(const QByteArray& name) const { return TestFolder(folder_).contents(name); }
  // The names as the folder stores them, sorted by bytes.
  Names listing() const { return TestFolder(folder_).names(); }

  QTemporaryDir work_;
  std::unique_ptr<ScratchMount> mount_;
  QByteArray folder_;
};

TEST_P(FileSystemTest, RenamesByTheFirstStrategyItsFileSystemSupports) {
  write("a.txt");
  write("b.txt");
  const Folder folder(folder_);
  EXPECT_EQ(folder.Strategy(), RenameStrategy::Unknown);
  EXPECT_EQ(folder.Rename("a.txt", "c.txt"), RenameResult::Renamed);
  EXPECT_EQ(folder.Strategy(), GetParam().strategy);
  // Every later rename goes straight to it.
  EXPECT_EQ(folder.Rename("b.txt", "d.txt"), RenameResult::Renamed);
  EXPECT_EQ(folder.Strategy(), GetParam().strategy);
  EXPECT_EQ(listing(), (Names{"c.txt", "d.txt"}));
  EXPECT_EQ(read("c.txt"), "contents of a.txt");
  EXPECT_EQ(read("d.txt"), "contents of b.txt");
}

// Another file, a folder, or another file under another spelling of its name: never replaced,
// and nothing is left behind.
TEST_P(FileSystemTest, NeverReplacesATakenName) {
  write("a.txt");
  write("b.txt");
  ASSERT_EQ(mkdir(path("sub").constData(), 0755), 0);
  const Folder folder(folder_);
  for (const QByteArray& taken : {QByteArray("b.txt"), QByteArray("sub"), QByteArray("B.TXT")}) {
    const RenameResult expected = taken == "B.TXT" && !GetParam().caseBlind
                                      ? RenameResult::Renamed
                                      : RenameResult::TargetExists;
    EXPECT_EQ(folder.Rename("a.txt", taken), expected) << taken.constData();
  }
  if (GetParam().caseBlind) {
    EXPECT_EQ(listing(), (Names{"a.txt", "b.txt", "sub"}));
    EXPECT_EQ(read("a.txt"), "contents of a.txt");
  } else {
    EXPECT_EQ(listing(), (Names{"B.TXT", "b.txt", "sub"}));
    EXPECT_EQ(read("B.TXT"), "contents of a.txt");
  }
  EXPECT_EQ(read("b.txt"), "contents of b.txt");
}

// Both ways, and a change of case within a longer name; the file keeps its contents and no
// temporary name is left beside it.
TEST_P(FileSystemTest, ChangesTheLetterCaseAlone) {
  struct Case {
    QByteArray from;
    QByteArray to;
  };
  QList<Case> cases = {
      {"Report.txt", "REPORT.TXT"},
      {"DSC0001.JPG", "dsc0001.jpg"},
      {"img_001.JPG", "IMG_001.JPG"},
  };
  // Letters beyond ASCII, where the file system takes such names at all.
  if (GetParam().takesUtf8Names)
    cases.append(Case{"r\xc3\xa9sum\xc3\xa9.doc", "R\xc3\x89SUM\xc3\x89.DOC"});
  for (const auto& c : cases) write(c.from);
  Names expected;
  {
    const Folder folder(folder_);
    for (const auto& c : cases) {
      EXPECT_EQ(folder.Rename(c.from, c.to), RenameResult::Renamed) << c.from.constData();
      EXPECT_EQ(read(c.to), "contents of " + c.from);
      expected << c.to;
    }
  }
  std::sort(expected.begin(), expected.end());
  if (GetParam().listsInLowerCase) {
    Names lowered;
    for (const QByteArray& name : expected) lowered << QString::fromUtf8(name).toLower().toUtf8();
    std::sort(lowered.begin(), lowered.end());
    EXPECT_EQ(listing(), lowered);
    ASSERT_TRUE(mount_->remountAs(FileSystemKind::Ntfs3g)) << mount_->whyNot().constData();
  }
  EXPECT_EQ(listing(), expected);
}

// A file system that also refuses a name with EINVAL must not make the service think it lacks
// the no-replace rename, even when the refused name comes first; FAT through FUSE loses a file
// it is asked to rename to a name it refuses, so it must never be asked.
TEST_P(FileSystemTest, ANameTheFileSystemRefusesIsRefusedAndTheFileStays) {
  write("a.txt");
  const Folder folder(folder_);
  const QByteArray characters = "?*:<>|\"\\";
  for (const char character : characters) {
    const QByteArray name = "a" + QByteArray(1, character) + "b.txt";
    const RenameResult result = folder.Rename("a.txt", name);
    if (GetParam().refusesWindowsCharacters) {
      EXPECT_EQ(result, RenameResult::Refused) << name.constData();
    } else {
      EXPECT_EQ(result, RenameResult::Renamed) << name.constData();
      if (result == RenameResult::Renamed) {
        ASSERT_EQ(folder.Rename(name, "a.txt"), RenameResult::Renamed);
      }
    }
    EXPECT_EQ(listing(), Names{"a.txt"}) << name.constData();
    EXPECT_EQ(read("a.txt"), "contents of a.txt") << name.constData();
  }
  EXPECT_EQ(folder.Rename("a.txt", "b.txt"), RenameResult::Renamed);
  EXPECT_EQ(folder.Strategy(), GetParam().strategy);
  EXPECT_EQ(folder.Rename("b.txt", "c?.txt"),
            GetParam().refusesWindowsCharacters ? RenameResult::Refused : RenameResult::Renamed);
}

TEST_P(FileSystemTest, EveryOtherFailureSaysWhyAndLeavesNoReservation) {
  write("a.txt");
  const Folder folder(folder_);
  EXPECT_EQ(folder.Rename("gone.txt", "b.txt"), RenameResult::Gone);
  EXPECT_EQ(folder.Rename("a.txt", QByteArray(256, 'x')), GetParam().nameOf256Letters);
  EXPECT_EQ(folder.Rename("a.txt", "a.txt"), RenameResult::Renamed);
  EXPECT_EQ(listing(), Names{"a.txt"});
  EXPECT_EQ(read("a.txt"), "contents of a.txt");
}

// Where a rename is a link and an unlink, another program may save a new file under the old
// name in between, as an editor does by renaming its own file over it: that file stays, and
// the renamed one is under its new name alone. (Only the moment between the last look at the
// old name and its unlink remains, which no call closes.)
TEST_P(FileSystemTest, AFileSavedUnderTheOldNameAfterTheLinkStays) {
  write("a.txt");
  const Folder folder(folder_);
  ASSERT_EQ(folder.Rename("a.txt", "b.txt"), RenameResult::Renamed);  // settles the strategy
  if (folder.Strategy() != RenameStrategy::LinkAndUnlink)
    GTEST_SKIP() << "a rename here unlinks no old name";
  write("report.txt", "as it was");
  write("saved.tmp", "saved meanwhile");
  bool saved = false;
  afterNextLink = [&](const char* name) {
    saved = QByteArray(name) == "report.txt" &&
            rename(path("saved.tmp").constData(), path("report.txt").constData()) == 0;
  };
  EXPECT_EQ(folder.Rename("report.txt", "report-2024.txt"), RenameResult::Renamed);
  afterNextLink = {};
  ASSERT_TRUE(saved);
  EXPECT_EQ(read("report.txt"), "saved meanwhile");
  EXPECT_EQ(read("report-2024.txt"), "as it was");
  EXPECT_EQ(listing().join(" "), "b.txt report-2024.txt report.txt");
}

// The empty file that reserves the new name, taken away or replaced by another program before
// the file goes over it, under the name as reserved or another spelling of it: the file keeps its
// name, what the other program put there stays as it was, and nothing is left behind.
TEST_P(FileSystemTest, NeverRenamesOverAReservationAnotherProgramTook) {
  write("a.txt");
  const Folder folder(folder_);
  ASSERT_EQ(folder.Rename("a.txt", "b.txt"), RenameResult::Renamed);  // settles the strategy
  if (folder.Strategy() != RenameStrategy::Reservation)
    GTEST_SKIP() << "no name is reserved on this file system";
  struct Swap {
    const char* what;
    QByteArray removedAs;
    QByteArray madeAs;  // empty: nothing made there
  };
  const Swap swaps[] = {
      {"taken away", "Holiday.jpg", ""},
      {"taken away under another spelling", "HOLIDAY.JPG", ""},
      {"replaced", "Holiday.jpg", "Holiday.jpg"},
      {"replaced under another spelling", "HOLIDAY.JPG", "HOLIDAY.JPG"},
  };
  for (const Swap& swap : swaps) {
    SCOPED_TRACE(swap.what);
    write("photo.jpg");
    bool swapped = false;
    atReservation = [&](const char* name, bool made) {
      if (swapped || !made || QByteArray(name) != "Holiday.jpg") return;
      swapped = true;
      ASSERT_EQ(unlink(path(swap.removedAs).constData()), 0) << strerror(errno);
      if (!swap.madeAs.isEmpty()) write(swap.madeAs, "another program's");
    };
    const RenameResult result = folder.Rename("photo.jpg", "Holiday.jpg");
    atReservation = {};
    ASSERT_TRUE(swapped);
    EXPECT_EQ(result, RenameResult::TargetExists);
    EXPECT_EQ(read("photo.jpg"), "contents of photo.jpg");
    Names expected{"b.txt", "photo.jpg"};
    if (!swap.madeAs.isEmpty()) {
      EXPECT_EQ(read(swap.madeAs), "another program's");
      expected << swap.madeAs;
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listing(), expected);
    for (const QByteArray& name : listing()) {
      if (name != "b.txt") {
        ASSERT_EQ(unlink(path(name).constData()), 0) << name.constData();
      }
    }
  }
}

// Two windows renaming in one folder take turns, a file at a time, where a rename could replace
// a file between its steps; where the file system has the no-replace rename, a run goes ahead
// while another window holds the folder's turn.
// A renamed file is still the file it was, whatever its driver numbers it or stamps on it: a
// FAT stick through fusefat gives a renamed file the time of its rename. Another file under
// the name is not.
TEST_P(FileSystemTest, ARenamedFileIsStillTheSameFileAndAnotherIsNot) {
  write("photo.jpg");
  write("bigger.jpg", "contents of a bigger file");
  const timespec longAgo[2] = {{946684800, 0}, {946684800, 0}};  // 2000-01-01
  ASSERT_EQ(utimensat(AT_FDCWD, (folder_ + "/photo.jpg").constData(), longAgo, 0), 0);
  const Folder folder(folder_);
  const FileKey before = folder.FileOf("photo.jpg", false);
  ASSERT_TRUE(before.known());
  ASSERT_EQ(folder.Rename("photo.jpg", "holiday.jpg"), RenameResult::Renamed);
  EXPECT_TRUE(folder.FileOf("holiday.jpg", false) == before);
  EXPECT_FALSE(folder.FileOf("bigger.jpg", false) == before);
}

// The files of a large batch are looked up by one read of their folder, each given the time
// the read began as the time by which it was made: each is known again under its new name, and
// a file another program makes afterwards under one of the new names is not, though the disk
// may give it the inode number of the file it replaced. The undo leaves that file alone.
TEST_P(FileSystemTest, FilesLookedUpTogetherAreKnownAgainAndAFileMadeSinceIsNot) {
  const Folder folder(folder_);
  if (!folder.KeepsFileNumbers())
    GTEST_SKIP() << "the file system numbers its files anew: they are looked up one by one";
  constexpr int kFiles = 1500;
  Names names;
  for (int i = 0; i < kFiles; ++i) {
    names << "f" + QByteArray::number(i);
    write(names.back(), names.back());
  }
  RenamePlan plan = RenamePlan::Make(
      names, [](const QByteArray& name, qsizetype, QByteArray& newName) { newName = "g" + name; },
      SnapshotOf(folder));
  IdentifyFiles(plan, folder);
  for (int i = 0; i < kFiles; ++i) {
    ASSERT_TRUE(plan.file(i).bornBy) << names[i].constData();  // found by the folder's read
    ASSERT_TRUE(plan.file(i) == folder.FileOf(names[i].constData())) << names[i].constData();
  }
  RunPlan(plan, folder);
  ASSERT_EQ(plan.RenamedCount(), kFiles);
  const FileKey renamed = folder.FileOf("gf7");
  ASSERT_TRUE(renamed == plan.file(7));
  ASSERT_EQ(unlink(path("gf7").constData()), 0);
  write("gf7", "another program's");
  const FileKey made = folder.FileOf("gf7");
  // ext4 gives the new file the number just freed; tmpfs numbers every file anew.
  if (GetParam().kind == FileSystemKind::Ext4) {
    EXPECT_EQ(made.inode, renamed.inode);
  }
  EXPECT_FALSE(made == plan.file(7));

  RenamePlan back = plan.Reversed();
  RunPlan(back, folder);
  EXPECT_EQ(back.RenamedCount(), kFiles - 1);
  const QList<Outcome> outcomes = testing::Outcomes(back);
  EXPECT_EQ(std::count(outcomes.cbegin(), outcomes.cend(), Outcome::Changed), 1);
  Names expected = names;
  expected.removeOne("f7");
  expected << "gf7";
  std::sort(expected.begin(), expected.end());
  Names now = listing();
  std::sort(now.begin(), now.end());
  EXPECT_EQ(now, expected);
  EXPECT_EQ(read("gf7"), "another program's");
  EXPECT_EQ(read("f1499"), "f1499");
}

// The preview's read of the folder gives each file's number: while the folder is as it was
// read, the run takes the files from there, each made by the time the read began. Once a name
// leads to another file (another program moved the file away and made a new one in its place),
// or where the folder had changed just before the read, every file is looked up on the disk.
TEST_P(FileSystemTest, FilesAreTakenFromThePreviewsReadOnlyWhileTheFolderIsAsItWasRead) {
  const Folder folder(folder_);
  if (GetParam().kind != FileSystemKind::Tmpfs && GetParam().kind != FileSystemKind::Ext4)
    GTEST_SKIP() << "only tmpfs and ext4 here stamp every change to a folder on it";
  const Names names = {"a.jpg", "b.jpg", "c.jpg"};
  for (const QByteArray& name : names) write(name, name);
  // A file system may stamp a folder's change in steps of up to two seconds.
  std::this_thread::sleep_for(std::chrono::milliseconds(2200));
  const auto rule = [](const QByteArray& name, qsizetype, QByteArray& newName) {
    newName = "new " + name;
  };
  const RenamePlan read = RenamePlan::Make(names, rule, SnapshotOf(folder));
  ASSERT_TRUE(read.folderRead().known());
  const auto takenFromTheRead = [&read](const RenamePlan& plan, qsizetype row) {
    return plan.file(row).bornBy &&
           plan.file(row).birth == static_cast<quint64>(read.folderRead().since);
  };

  RenamePlan asRead = read;
  IdentifyFiles(asRead, folder);
  for (qsizetype row = 0; row < names.size(); ++row) {
    EXPECT_TRUE(takenFromTheRead(asRead, row)) << names[row].constData();
    EXPECT_TRUE(asRead.file(row) == folder.FileOf(names[row].constData()));
  }

  const FileKey moved = folder.FileOf("b.jpg");
  ASSERT_EQ(rename(path("b.jpg").constData(), path("b.old").constData()), 0);
  write("b.jpg", "another program's");
  RenamePlan swapped = read;
  IdentifyFiles(swapped, folder);
  for (qsizetype row = 0; row < names.size(); ++row) {
    EXPECT_FALSE(takenFromTheRead(swapped, row)) << names[row].constData();
    EXPECT_TRUE(swapped.file(row) == folder.FileOf(names[row].constData()));
  }
  EXPECT_FALSE(swapped.file(1) == moved);

  RenamePlan readSoonAfter = RenamePlan::Make(names, rule, SnapshotOf(folder));
  ASSERT_TRUE(readSoonAfter.folderRead().known());
  IdentifyFiles(readSoonAfter, folder);
  for (qsizetype row = 0; row < names.size(); ++row) {
    EXPECT_FALSE(readSoonAfter.file(row).bornBy) << names[row].constData();
    EXPECT_TRUE(readSoonAfter.file(row) == folder.FileOf(names[row].constData()));
  }
}

TEST_P(FileSystemTest, ARunWaitsForItsTurnOnlyWhereARenameCouldReplaceAFile) {
  write("a.txt");
  write("photo.jpg");
  const Folder folder(folder_);
  ASSERT_EQ(folder.Rename("a.txt", "b.txt"), RenameResult::Renamed);  // settles the strategy
  const bool waits = folder.Strategy() != RenameStrategy::NoReplaceRename;
  // Another window's turn, held until let go.
  const int other = open(folder_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  const auto closeOther = qScopeGuard([other] { close(other); });
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  RenamePlan plan = RenamePlan::Make({"photo.jpg"}, testing::Table({{"photo.jpg", "holiday.jpg"}}),
                                     LimitsOf(folder));
  std::future<void> run = std::async(std::launch::async, [&] { RunPlan(plan, folder); });
  const bool ended =
      run.wait_for(std::chrono::milliseconds(waits ? 300 : 20000)) == std::future_status::ready;
  EXPECT_EQ(ended, !waits);
  EXPECT_EQ(listing(), waits ? (Names{"b.txt", "photo.jpg"}) : (Names{"b.txt", "holiday.jpg"}));
  ASSERT_EQ(flock(other, LOCK_UN), 0);
  run.wait();
  EXPECT_EQ(plan.outcome(0), Outcome::Renamed);
  EXPECT_EQ(listing(), (Names{"b.txt", "holiday.jpg"}));
  EXPECT_EQ(read("holiday.jpg"), "contents of photo.jpg");
}

// A change of case on a case-blind stick moves the file to a temporary name first. When another
// program takes the name (in any case) in that moment, the file stays under the temporary name:
// the report names it, and the undo brings the file back once its name is free again.
TEST_P(FileSystemTest, AFileKeptAsideIsNamedInTheReportAndUndone) {
  write("a.txt");
  const Folder folder(folder_);
  ASSERT_EQ(folder.Rename("a.txt", "b.txt"), RenameResult::Renamed);  // settles the strategy
  if (!GetParam().caseBlind || folder.Strategy() != RenameStrategy::Reservation)
    GTEST_SKIP() << "the temporary name is reached here by no plain rename";
  write("report.txt", "the report");
  RenamePlan plan = RenamePlan::Make({"report.txt"}, CaseRule(true), SnapshotOf(folder));
  ASSERT_EQ(plan.outcome(0), Outcome::Renamed);
  afterNextRename = [this](const char*) { write("REPORT.TXT", "another program's"); };
  RunPlan(plan, folder);
  afterNextRename = {};
  ASSERT_EQ(plan.outcome(0), Outcome::KeptAside);

  Names kept = listing();
  kept.removeAll("b.txt");
  kept.removeAll("REPORT.TXT");
  ASSERT_EQ(kept.size(), 1) << listing().join(' ').constData();
  EXPECT_TRUE(kept[0].startsWith("report.txt.velloran-")) << kept[0].constData();
  EXPECT_EQ(read(kept[0]), "the report");
  EXPECT_EQ(read("REPORT.TXT"), "another program's");
  EXPECT_EQ(plan.keptAs(0), kept[0]);  // which the report names

  ASSERT_EQ(unlink(path("REPORT.TXT").constData()), 0);
  RenamePlan back = plan.Reversed();
  RunPlan(back, folder);
  EXPECT_EQ(back.FailureCount(), 0);
  EXPECT_EQ(listing().join(' '), "b.txt report.txt");
  EXPECT_EQ(read("report.txt"), "the report");
}

// A stick turning read-only in the middle of a change of case, before the file reached its new
// name: once it went to its temporary name, or once its new name was reserved too. Nothing can
// then take the file back under its old name, so it stays under the temporary name with the
// real cause, every name the rename made is named too, and the undo brings the file back once
// the stick can be written again.
TEST_P(FileSystemTest, AChangeOfCaseCutShortByAReadOnlyDiskIsKeptAsideAndUndoneOnceWritable) {
  write("a.txt");
  const Folder folder(folder_);
  ASSERT_EQ(folder.Rename("a.txt", "b.txt"), RenameResult::Renamed);  // settles the strategy
  if (!GetParam().caseBlind || folder.Strategy() != RenameStrategy::Reservation)
    GTEST_SKIP() << "a change of case here is no two plain renames";
  for (const bool newNameReserved : {false, true}) {
    SCOPED_TRACE(newNameReserved ? "after the new name was reserved" : "after the first rename");
    write("img0001.dat", "the photo");
    RenamePlan plan = RenamePlan::Make({"img0001.dat"}, CaseRule(true), SnapshotOf(folder));
    // Between the two renames: as the new name is about to be reserved, or just after.
    bool readOnly = false;
    atReservation = [&](const char* name, bool made) {
      if (!readOnly && made == newNameReserved && QByteArray(name) == "IMG0001.DAT")
        readOnly = mount_->remountReadOnly(true);
    };
    RunPlan(plan, folder);
    atReservation = {};
    ASSERT_TRUE(readOnly) << mount_->whyNot().constData();

    EXPECT_EQ(plan.outcome(0), Outcome::KeptAside);
    EXPECT_EQ(plan.keptBecause(0), Outcome::ReadOnly);
    EXPECT_EQ(plan.runEndedBy(), Outcome::ReadOnly);
    const QByteArray kept = plan.keptAs(0);
    EXPECT_TRUE(kept.startsWith("img0001.dat.velloran-")) << kept.constData();
    EXPECT_EQ(read(kept), "the photo");
    Names expected{"b.txt", kept};
    if (newNameReserved) {
      EXPECT_EQ(plan.leftBehind(0), Names{"IMG0001.DAT"});
      EXPECT_EQ(read("IMG0001.DAT"), "");
      expected.prepend("IMG0001.DAT");
    } else {
      EXPECT_EQ(plan.leftBehind(0), Names{});
    }
    EXPECT_EQ(listing(), expected);

    ASSERT_TRUE(mount_->remountReadOnly(false)) << mount_->whyNot().constData();
    RenamePlan back = plan.Reversed();
    RunPlan(back, folder);
    EXPECT_EQ(back.FailureCount(), 0);
    EXPECT_EQ(listing(), (Names{"b.txt", "img0001.dat"}));
    EXPECT_EQ(read("img0001.dat"), "the photo");
    ASSERT_EQ(unlink(path("img0001.dat").constData()), 0);
  }
}

// A volume that goes away in the middle of a run, or turns read-only under it, ends the run at
// the file that met it: every file before it renamed, every file after it not reached, nothing
// made and left unnamed.
struct VolumeLoss {
  const char* name;
  bool driverKilled;  // else mounted again read-only
};

TEST_P(FileSystemTest, ARunEndsAtTheFileWhereItsVolumeWentAwayOrTurnedReadOnly) {
  for (const VolumeLoss loss : {VolumeLoss{"read-only", false}, VolumeLoss{"gone", true}}) {
    SCOPED_TRACE(loss.name);
    if (loss.driverKilled && mount_->driverProcess() <= 0) {
      EXPECT_EQ(GetParam().kind == FileSystemKind::Tmpfs || GetParam().kind == FileSystemKind::Ext4,
                true)
          << "no driver found for a FUSE mount";
      continue;
    }
    const QByteArray folder = folder_ + '/' + loss.name;
    ASSERT_EQ(mkdir(folder.constData(), 0755), 0);
    const TestFolder files(folder);
    Names names;
    QList<std::pair<QByteArray, QByteArray>> renames;
    for (int i = 0; i < 12; ++i) {
      names << "f" + QByteArray::number(i + 10) + ".dat";
      renames.append({names.back(), "g" + QByteArray::number(i + 10) + ".dat"});
      ASSERT_TRUE(files.create(names.back()));
    }
    RenamePlan plan;
    bool lost = false;
    {
      // Let go before the volume is mounted again, as a window does when its volume is gone.
      const Folder held(folder);
      plan = RenamePlan::Make(names, testing::Table(renames), LimitsOf(held));
      RunPlan(plan, held, [&](qsizetype done) {
        if (done == 5 && !lost)
          lost = loss.driverKilled ? mount_->killDriver() : mount_->remountReadOnly(true);
        return true;
      });
    }
    ASSERT_TRUE(lost) << mount_->whyNot().constData();
    QList<Outcome> expected(5, Outcome::Renamed);
    expected += QList<Outcome>(7, Outcome::NotRun);
    EXPECT_EQ(testing::Outcomes(plan), expected);
    EXPECT_EQ(plan.runEndedBy(), loss.driverKilled ? Outcome::VolumeGone : Outcome::ReadOnly);
    for (qsizetype i = 0; i < plan.size(); ++i) EXPECT_EQ(plan.leftBehind(i), Names{});

    // Back again (the stick plugged in once more): every file under its old name or its new
    // one, with its contents, and nothing else there. A driver killed may not have written
    // out every rename it made.
    ASSERT_TRUE(loss.driverKilled ? mount_->remountAs(GetParam().kind)
                                  : mount_->remountReadOnly(false))
        << mount_->whyNot().constData();
    Names onDisk = files.names();
    for (int i = 0; i < 12; ++i) {
      const bool renamed = onDisk.contains(renames[i].second);
      const QByteArray& at = renamed ? renames[i].second : renames[i].first;
      EXPECT_EQ(files.contents(at), renames[i].first) << at.constData();
      if (i >= 5 || !loss.driverKilled) {
        EXPECT_EQ(renamed, i < 5) << at.constData();
      }
      onDisk.removeAll(at);
    }
    EXPECT_EQ(onDisk, Names{}) << "entries nobody named";
  }
}

// A full disk has no room for a longer name's entry (where the file system needs room for one):
// the file keeps its name, and the reason says the disk is full.
TEST_P(FileSystemTest, ARenameOnAFullDiskSaysTheDiskIsFull) {
  // Room taken by one large file, then by empty files until no entry more fits.
  const int big = open(path("big").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(big, 0);
  const QByteArray block(1 << 16, '\0');
  while (::write(big, block.constData(), block.size()) > 0) {
  }
  close(big);
  Names made;
  for (int i = 0; i < 100000; ++i) {
    const QByteArray name = "e" + QByteArray::number(i).rightJustified(5, '0') + ".dat";
    const int fd = open(path(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) break;
    close(fd);
    made << name;
  }
  ASSERT_FALSE(made.isEmpty());
  const Folder folder(folder_);
  const QByteArray longer = QByteArray(120, 'L') + ".dat";
  const RenameResult result = folder.Rename(made.first(), longer);
  // The kernel's own file systems may find room for the name all the same: tmpfs keeps names
  // outside its size, ext4 in a folder block's slack.
  const FileSystemKind kind = GetParam().kind;
  if (result == RenameResult::Renamed &&
      (kind == FileSystemKind::Tmpfs || kind == FileSystemKind::Ext4)) {
    ASSERT_EQ(folder.Rename(longer, made.first()), RenameResult::Renamed);
  } else {
    EXPECT_EQ(result, RenameResult::DiskFull);
  }
  EXPECT_TRUE(TestFolder(folder_).names().contains(made.first()));
  EXPECT_FALSE(TestFolder(folder_).names().contains(longer));
}

// A FUSE driver numbers a file only while the kernel remembers it, and the kernel forgets files
// nobody holds whenever memory runs short: a reservation must still be told as ours when its
// rename fails. Here the kernel is made to forget all the time, while renames of files that
// are gone each reserve a new name.
TEST_P(FileSystemTest, LeavesNoReservationWhileTheKernelForgetsItsFiles) {
  const int dropCaches = open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
  if (dropCaches < 0)
    GTEST_SKIP() << "the kernel's caches can't be dropped here: " << strerror(errno);
  const auto closeDropCaches = qScopeGuard([dropCaches] { close(dropCaches); });
  write("a.txt");
  const Folder folder(folder_);
  ASSERT_EQ(folder.Rename("a.txt", "b.txt"), RenameResult::Renamed);  // settles the strategy
  std::atomic<bool> done = false;
  std::thread forgetter([&] {
    while (!done) {
      if (pwrite(dropCaches, "2", 1, 0) != 1) break;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  Names results;
  for (int i = 0; i < 2000; ++i) {
    const RenameResult result = folder.Rename("gone.txt", "new" + QByteArray::number(i) + ".txt");
    if (result != RenameResult::Gone) results << QByteArray::number(static_cast<int>(result));
  }
  done = true;
  forgetter.join();
  EXPECT_EQ(results.join(' '), "") << "results other than Gone";
  EXPECT_EQ(listing().join(' '), "b.txt");
}

// The preview refuses a name for its length only where the disk would: bytes count on the
// kernel's own file systems, characters (UTF-16 units) on those of Windows disks and camera
// cards; a FUSE driver may count either, so there the preview takes what may fit and the disk
// has the last word.
TEST_P(FileSystemTest, ThePreviewRefusesALongNameOnlyWhereTheDiskDoes) {
  QByteArray cjk100;  // 100 characters, 300 bytes
  for (int i = 0; i < 100; ++i) cjk100 += "\xe6\x97\xa5";
  QByteArray accented255;  // 255 characters, 506 bytes
  for (int i = 0; i < 251; ++i) accented255 += "\xc3\xa9";
  accented255 += ".txt";
  Names names{QByteArray(255, 'x'), QByteArray(256, 'x')};
  if (GetParam().takesUtf8Names)
    names << cjk100 + ".txt" << accented255 << "\xc3\xa9" + accented255;
  const FileSystemKind kind = GetParam().kind;
  const bool exact = kind == FileSystemKind::Tmpfs || kind == FileSystemKind::Ext4 ||
                     kind == FileSystemKind::KernelVfat;
  write("a.txt");
  const Folder folder(folder_);
  const FolderSnapshot limits = LimitsOf(folder);
  for (const QByteArray& name : names) {
    const bool taken = folder.Rename("a.txt", name) == RenameResult::Renamed;
    if (exact || !limits.takesLengthOf(name)) {
      EXPECT_EQ(limits.takesLengthOf(name), taken)
          << name.size() << " bytes, " << QString::fromUtf8(name).size() << " characters";
    }
    if (taken) {
      ASSERT_EQ(folder.Rename(name, "a.txt"), RenameResult::Renamed);
    }
  }
  EXPECT_EQ(listing().join(' '), "a.txt");
}

TEST_P(FileSystemTest, KnowsWhetherItsNamesAreFoundInAnyCase) {
  write("Report.txt");
  EXPECT_EQ(Folder(folder_).IsCaseBlind(), GetParam().caseBlind);
}

TEST_P(FileSystemTest, TellsATakenNameFromTheFilesOwnOtherSpelling) {
  write("notes.txt");
  write("other.txt");
  ASSERT_EQ(mkdir(path("sub").constData(), 0755), 0);
  const bool blind = GetParam().caseBlind;
  const struct {
    QByteArray newName;
    bool taken;
  } cases[] = {
      {"notes.TXT", false},  // its own file on a case-blind folder, free elsewhere
      {"NOTES.TXT", false}, {"notes.txt", false},  // itself
      {"free.txt", false},  {"other.txt", true},
      {"OTHER.TXT", blind},                  // another file under another spelling
      {"sub", true},                         // a folder
      {"SUB", blind},       {"a/b", false},  // not one plain name
  };
  const Folder folder(folder_);
  // Renamed when the name is free or the file's own, and put back for the next case.
  const auto taken = [&](const QByteArray& newName) {
    const RenameResult result = folder.Rename("notes.txt", newName);
    if (result == RenameResult::Renamed && newName != "notes.txt") {
      EXPECT_EQ(folder.Rename(newName, "notes.txt"), RenameResult::Renamed) << newName.constData();
    }
    return result == RenameResult::TargetExists;
  };
  for (const auto& c : cases) EXPECT_EQ(taken(c.newName), c.taken) << c.newName.constData();
  if (GetParam().hasLinks) {
    ASSERT_EQ(symlink("nowhere", path("link").constData()), 0);
    EXPECT_TRUE(taken("link"));
  }
  Names expected{"notes.txt", "other.txt", "sub"};
  if (GetParam().hasLinks) expected.prepend("link");
  EXPECT_EQ(listing(), expected);
}

INSTANTIATE_TEST_SUITE_P(Mounted, FileSystemTest, ::testing::ValuesIn(kBehaviours),
                         [](const ::testing::TestParamInfo<Behaviour>& info) {
                           return KindTestName(info.param.kind);
                         });

}  // namespace
}  // namespace velloran
