// The journal of batches: what it keeps across a restart, how it reads a file cut short or
// damaged, how it stays within its bounds; undo runs that check each file; and the files of a
// batch killed in the middle found again on disk.
#include "files/journal.h"

#include "files/interrupted.h"
#include "files/runplan.h"
#include "tests/support/folder.h"
#include "tests/support/plans.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QFile>
#include <QRandomGenerator>
#include <csignal>
#include <optional>
#include <string>

namespace velloran {
namespace {

using testing::Names;
using testing::Outcomes;
using testing::Table;
using testing::TestFolder;

JournalBatch SampleBatch(const QByteArray& folder, const Names& oldNames, const Names& newNames) {
  JournalBatch batch;
  batch.folder = folder;
  batch.folderIdentity.device = 7;
  batch.folderIdentity.inode = 42;
  batch.oldNames = NameTable(oldNames);
  batch.newNames = NameTable(newNames);
  for (qsizetype i = 0; i < oldNames.size(); ++i)
    batch.files.push_back({7, static_cast<quint64>(100 + i)});
  return batch;
}

class JournalTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
  QByteArray journalPath() const { return folder_.pathOf("velloran.journal"); }
  TestFolder folder_;
};

// Every record written is read again by the next program: the batch, how far it came, its end,
// an undo of part of it, and a batch forgotten.
TEST_F(JournalTest, KeepsEveryBatchAcrossARestart) {
  quint64 first = 0;
  quint64 second = 0;
  quint64 third = 0;
  {
    Journal journal(journalPath());
    ASSERT_TRUE(journal.Begin(SampleBatch("/photos", {"a", "b", "c"}, {"x", "y", "z"}), first));
    journal.Progress(first, 2);
    journal.End(first, {Outcome::Renamed, Outcome::KeptAside, Outcome::Taken},
                {{1, "b.velloran-00a0f1"}});
    journal.Undone(first, {0});
    ASSERT_TRUE(journal.Begin(SampleBatch("/other", {"m"}, {"n"}), second));
    journal.End(second, {Outcome::Renamed}, {});
    ASSERT_TRUE(journal.Begin(SampleBatch("/cut", {"p", "q"}, {"r", "s"}), third));
    journal.Progress(third, 1);
    journal.Forget(second);
    EXPECT_TRUE(journal.writable());
  }
  const Journal again(journalPath());
  EXPECT_FALSE(again.damaged());
  ASSERT_EQ(again.batches().size(), 3u);
  const JournalBatch& a = again.batches()[0];
  EXPECT_EQ(a.id, first);
  EXPECT_EQ(a.folder, "/photos");
  EXPECT_EQ(a.folderIdentity.inode, 42u);
  EXPECT_EQ(a.oldNames.toList(), (Names{"a", "b", "c"}));
  EXPECT_EQ(a.newNames.toList(), (Names{"x", "y", "z"}));
  EXPECT_EQ(a.files[2], (FileKey{7, 102}));
  EXPECT_TRUE(a.ended);
  EXPECT_EQ(a.keptAs.value(1), "b.velloran-00a0f1");
  EXPECT_EQ(a.UndoableCount(), 1);  // a went back, c was never renamed
  EXPECT_TRUE(again.batches()[1].forgotten);
  EXPECT_EQ(again.batches()[1].UndoableCount(), 0);
  const JournalBatch& c = again.batches()[2];
  EXPECT_FALSE(c.ended);
  EXPECT_EQ(c.reached, 1);
  EXPECT_EQ(again.LastUndoable()->id, first);
}

// Each file's facts come back as they were written, whether the file shares its device and
// birth time with the batch's first file or has its own: exact birth times, a time by which a
// file was made, sizes and times of files a FUSE driver numbers, and a file never found.
TEST_F(JournalTest, EachFilesFactsAreReadBackAsWritten) {
  const FileKey files[] = {
      {7, 100, 5000, 0, 0, false, true},     // the batch's first file
      {7, 101, 5000, 0, 0, false, true},     // shares its device and birth
      {7, 102, 1234567, 0, 0, false, true},  // born at its own time
      {9, 103, 5000, 0, 0, true, true},      // on another device, made by a time
      {7, 104, 0, 4096, -17, false, false},  // numbered by a driver: told by its size
      {0, 0, 0, 0, 0, false, true},          // not found
      {~quint64{0}, ~quint64{0}, ~quint64{0}, ~quint64{0}, -1, true, false},
  };
  Names oldNames;
  Names newNames;
  for (size_t i = 0; i < std::size(files); ++i) {
    oldNames << "old" + QByteArray::number(static_cast<int>(i));
    newNames << "new" + QByteArray::number(static_cast<int>(i));
  }
  JournalBatch batch = SampleBatch("/photos", oldNames, newNames);
  batch.files.assign(std::begin(files), std::end(files));
  quint64 id = 0;
  {
    Journal journal(journalPath());
    ASSERT_TRUE(journal.Begin(batch, id));
  }
  const Journal again(journalPath());
  ASSERT_FALSE(again.damaged());
  ASSERT_EQ(again.batches().size(), 1u);
  const std::vector<FileKey>& read = again.batches()[0].files;
  ASSERT_EQ(read.size(), std::size(files));
  for (size_t i = 0; i < std::size(files); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read[i].device, files[i].device);
    EXPECT_EQ(read[i].inode, files[i].inode);
    EXPECT_EQ(read[i].birth, files[i].birth);
    EXPECT_EQ(read[i].bornBy, files[i].bornBy);
    EXPECT_EQ(read[i].size, files[i].size);
    EXPECT_EQ(read[i].modified, files[i].modified);
    EXPECT_EQ(read[i].numbersKept, files[i].numbersKept);
  }
}

// A journal an earlier Velloran wrote, each file's facts in full, reads as it did.
TEST_F(JournalTest, AJournalWithEachFilesFactsInFullIsRead) {
  QFile sample(QStringLiteral(JOURNAL_SAMPLE));
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  const JournalContents read = ReadJournal(sample.readAll());
  EXPECT_FALSE(read.damaged);
  ASSERT_EQ(read.batches.size(), 3u);
  EXPECT_EQ(read.batches[1].folder, "/media/stick/DCIM");
  EXPECT_EQ(read.batches[2].folder, "/tmp/f\xff");  // a folder name that is no UTF-8
  const JournalBatch& batch = read.batches[0];
  EXPECT_EQ(batch.folder, "/home/user/Holidays");
  EXPECT_EQ(batch.oldNames.toList(), (Names{"a.jpg", "b.jpg", "c.jpg"}));
  EXPECT_EQ(batch.newNames.toList(), (Names{"Trip 1.jpg", "Trip 2.jpg", "C.jpg"}));
  ASSERT_EQ(batch.files.size(), 3u);
  EXPECT_EQ(batch.files[0].device, 0x801u);
  EXPECT_EQ(batch.files[0].inode, 1001u);
  EXPECT_EQ(batch.files[2].inode, 1003u);
  EXPECT_EQ(batch.files[1].size, 12u);
  EXPECT_TRUE(batch.files[1].numbersKept);
  EXPECT_FALSE(batch.files[1].bornBy);
}

// The journal's bytes cut at every length, and bytes changed at every position, read without
// a crash into whole batches only: each batch read has every row its begin record had.
TEST_F(JournalTest, ACutOrDamagedJournalYieldsOnlyWholeBatches) {
  std::vector<JournalBatch> batches;
  batches.push_back(SampleBatch("/a", {"1", "22", "333"}, {"one", "two", "three"}));
  batches.back().id = 1;
  batches.back().ended = true;
  batches.back().outcomes = {Outcome::Renamed, Outcome::Renamed, Outcome::Gone};
  batches.back().back = {false, false, false};
  batches.push_back(SampleBatch("/b", {"x"}, {"y"}));
  batches.back().id = 2;
  batches.back().reached = 1;
  const QByteArray whole = EncodeJournal(batches);
  const JournalContents read = ReadJournal(whole);
  ASSERT_EQ(read.batches.size(), 2u);
  EXPECT_FALSE(read.damaged);
  const auto wholeBatches = [](const JournalContents& contents) {
    for (const JournalBatch& batch : contents.batches) {
      const qsizetype rows = batch.id == 1 ? 3 : 1;
      if (batch.size() != rows || batch.newNames.size() != rows ||
          static_cast<qsizetype>(batch.files.size()) != rows)
        return false;
      if (batch.ended && static_cast<qsizetype>(batch.outcomes.size()) != rows) return false;
    }
    return true;
  };
  for (qsizetype cut = 0; cut < whole.size(); ++cut) {
    const JournalContents contents = ReadJournal(whole.first(cut));
    EXPECT_TRUE(wholeBatches(contents)) << "cut at " << cut;
    // A last record cut short is what a crash leaves: no fault to speak of.
    EXPECT_EQ(contents.damaged, cut > 0 && cut < 8) << "cut at " << cut;
  }
  for (qsizetype at = 0; at < whole.size(); ++at) {
    QByteArray changed = whole;
    changed[at] = static_cast<char>(changed[at] ^ 0x5A);
    const JournalContents contents = ReadJournal(changed);
    EXPECT_TRUE(wholeBatches(contents)) << "changed at " << at;
  }
  QRandomGenerator random(20);
  for (int round = 0; round < 2000; ++round) {
    QByteArray bytes(random.bounded(1, 400), '\0');
    for (char& byte : bytes) byte = static_cast<char>(random.bounded(256));
    if (round % 2 == 0) bytes.replace(0, 8, "VLRNJRN1");
    EXPECT_TRUE(ReadJournal(bytes).batches.empty()) << "round " << round;
  }
}

// A program killed in the middle of writing a record leaves it cut short at the end of the file,
// and a reader stops there: a batch another window appends after it would never be read again.
// The window that finds such an end, whether at its start or while it writes on, writes the
// journal again whole first. Cut short as half of a whole record, or as a begin record whose head
// was never filled in (it is written last).
TEST_F(JournalTest, ARecordCutShortByAKilledProgramHidesNoLaterBatch) {
  const JournalBatch killed = [] {
    JournalBatch batch = SampleBatch("/killed", {"k1", "k2", "k3"}, {"z1", "z2", "z3"});
    batch.id = 99;
    return batch;
  }();
  const QByteArray record = EncodeJournal({killed}).sliced(8);
  const struct {
    const char* name;
    QByteArray tail;
  } cuts[] = {
      {"half a record", record.first(record.size() / 2)},
      {"a head never filled in", QByteArray(4, '\xff') + QByteArray(4, '\0') + record.sliced(8)},
  };
  for (const auto& cut : cuts) {
    for (const bool openBefore : {false, true}) {
      SCOPED_TRACE(std::string(cut.name) + (openBefore ? ", window writing on" : ", at a start"));
      const QByteArray path = journalPath();
      unlink(path.constData());
      quint64 first = 0;
      quint64 later = 0;
      {
        Journal window(path);
        ASSERT_TRUE(window.Begin(SampleBatch("/a", {"a"}, {"b"}), first));
        window.End(first, {Outcome::Renamed}, {});
      }
      std::optional<Journal> window;
      if (openBefore) {
        window.emplace(path);
        quint64 id = 0;
        ASSERT_TRUE(window->Begin(SampleBatch("/c", {"c"}, {"d"}), id));
        window->End(id, {Outcome::Renamed}, {});
      }
      {
        QFile file(QFile::decodeName(path));
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_EQ(file.write(cut.tail), cut.tail.size());
      }
      if (!openBefore) window.emplace(path);
      EXPECT_FALSE(window->damaged());
      ASSERT_TRUE(window->Begin(SampleBatch("/later", {"x", "y"}, {"u", "v"}), later));
      window->Progress(later, 1);
      window.reset();
      const Journal again(path);
      EXPECT_FALSE(again.damaged());
      ASSERT_FALSE(again.batches().empty());
      EXPECT_EQ(again.batches().front().id, first);
      const JournalBatch& last = again.batches().back();
      EXPECT_EQ(last.id, later);
      EXPECT_FALSE(last.ended);
      EXPECT_EQ(last.reached, 1);
      EXPECT_EQ(last.newNames.toList(), (Names{"u", "v"}));
    }
  }
}

// A batch whose begin record spans many of the blocks it is written in comes back whole, appended
// and after the journal is written again.
TEST_F(JournalTest, ALargeBatchIsReadBackWholeAppendedAndWrittenAgain) {
  Names oldNames;
  Names newNames;
  for (int i = 0; i < 60000; ++i) {
    oldNames << "IMG_" + QByteArray::number(i) + ".jpg";
    newNames << "Holidays " + QByteArray::number(i) + ".jpg";
  }
  JournalBatch batch = SampleBatch("/photos", oldNames, newNames);
  for (size_t i = 0; i < batch.files.size(); i += 7) batch.files[i].size = i;
  quint64 id = 0;
  {
    Journal journal(journalPath());
    ASSERT_TRUE(journal.Begin(batch, id));
  }
  const auto same = [&](const Journal& read) {
    ASSERT_FALSE(read.damaged());
    ASSERT_EQ(read.batches().size(), 1u);
    const JournalBatch& back = read.batches()[0];
    EXPECT_EQ(back.id, id);
    EXPECT_TRUE(back.oldNames == batch.oldNames);
    EXPECT_TRUE(back.newNames == batch.newNames);
    EXPECT_TRUE(back.files == batch.files);
  };
  Journal appended(journalPath());
  same(appended);
  // A journal damaged at its end is written again whole at the next record.
  {
    QFile file(QFile::decodeName(journalPath()));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(QByteArray(12, '\0'));
  }
  Journal damaged(journalPath());
  ASSERT_TRUE(damaged.damaged());
  damaged.Forget(0);
  damaged.Progress(id, 5);
  const Journal rewritten(journalPath());
  same(rewritten);
  EXPECT_EQ(rewritten.batches()[0].reached, 5);
}

// A file that is no journal, or one past the bound, is read no further, said to be damaged, and
// never written over: a journal that is not a regular file is never touched.
TEST_F(JournalTest, AForeignOrHugeFileIsLeftOut) {
  const QByteArray path = journalPath();
  {
    QFile file(QFile::decodeName(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Rename]\nBaseName=x\n");
  }
  ASSERT_EQ(truncate(path.constData(), kJournalReadBound * 2), 0);
  const Journal huge(path);
  EXPECT_TRUE(huge.damaged());
  EXPECT_TRUE(huge.batches().empty());

  ASSERT_EQ(unlink(path.constData()), 0);
  ASSERT_EQ(mkdir(path.constData(), 0700), 0);
  Journal folder(path);
  EXPECT_TRUE(folder.damaged());
  quint64 id = 0;
  EXPECT_FALSE(folder.Begin(SampleBatch("/a", {"a"}, {"b"}), id));
  EXPECT_FALSE(folder.writable());
  EXPECT_EQ(folder.LastUndoable(), nullptr);  // not ended yet: kept in memory all the same
  ASSERT_EQ(folder.batches().size(), 1u);
}

// A folder that cannot be written keeps the batches for this run only.
TEST_F(JournalTest, AJournalThatCannotBeWrittenKeepsTheBatchesInMemory) {
  Journal journal(folder_.pathOf("missing/velloran.journal"));
  quint64 id = 0;
  EXPECT_FALSE(journal.Begin(SampleBatch("/a", {"a"}, {"b"}), id));
  journal.End(id, {Outcome::Renamed}, {});
  EXPECT_FALSE(journal.writable());
  ASSERT_NE(journal.LastUndoable(), nullptr);
  EXPECT_EQ(journal.LastUndoable()->id, id);
  EXPECT_EQ(folder_.names(), (Names{}));
}

// Only the last 20 batches are kept: once a run is over, the file is written again without the
// oldest, in one replacement, and no temporary file is left beside it.
TEST_F(JournalTest, KeepsTheLastTwentyBatches) {
  std::vector<quint64> ids;
  {
    Journal journal(journalPath());
    for (int i = 0; i < 25; ++i) {
      quint64 id = 0;
      ASSERT_TRUE(journal.Begin(SampleBatch("/f", {"a" + QByteArray::number(i)}, {"b"}), id));
      journal.End(id, {Outcome::Renamed}, {});
      journal.Compact();
      ids.push_back(id);
    }
  }
  const Journal again(journalPath());
  ASSERT_EQ(again.batches().size(), 20u);
  EXPECT_EQ(again.batches().front().id, ids[5]);
  EXPECT_EQ(again.batches().back().id, ids[24]);
  EXPECT_EQ(folder_.names(), (Names{"velloran.journal", "velloran.journal.lock"}));
}

// Two windows on one journal: a batch one of them records is kept when the other compacts the
// file, and what it records after the compaction (how far a run came, its end, an undo) lands in
// the compacted file rather than in the one it replaced.
TEST_F(JournalTest, TwoWindowsSharingAJournalKeepEachOthersRecords) {
  Journal second(journalPath());
  quint64 running = 0;
  ASSERT_TRUE(second.Begin(SampleBatch("/s", {"c"}, {"z"}), running));
  Journal first(journalPath());
  quint64 old = 0;
  ASSERT_TRUE(first.Begin(SampleBatch("/f", {"a"}, {"b"}), old));
  first.End(old, {Outcome::Renamed}, {});
  first.Forget(old);
  quint64 done = 0;
  ASSERT_TRUE(second.Begin(SampleBatch("/s", {"a", "b"}, {"x", "y"}), done));
  second.End(done, {Outcome::Renamed, Outcome::Renamed}, {});
  // After its next batch the first window finds one forgotten: it writes the file again
  // without it.
  quint64 last = 0;
  ASSERT_TRUE(first.Begin(SampleBatch("/f", {"m"}, {"n"}), last));
  first.End(last, {Outcome::Renamed}, {});
  first.Compact();
  second.Progress(running, 1);
  second.End(running, {Outcome::Renamed}, {});
  second.Undone(done, {0});
  EXPECT_TRUE(first.writable());
  EXPECT_TRUE(second.writable());
  EXPECT_EQ(folder_.names(), (Names{"velloran.journal", "velloran.journal.lock"}));

  const Journal again(journalPath());
  EXPECT_FALSE(again.damaged());
  const auto find = [&](quint64 id) -> const JournalBatch* {
    for (const JournalBatch& batch : again.batches())
      if (batch.id == id) return &batch;
    return nullptr;
  };
  std::vector<quint64> ids;
  for (const JournalBatch& batch : again.batches()) ids.push_back(batch.id);
  EXPECT_EQ(ids, (std::vector<quint64>{running, done, last}));
  const JournalBatch* runningRead = find(running);
  ASSERT_NE(runningRead, nullptr);
  EXPECT_TRUE(runningRead->ended);  // else found interrupted at the next start
  EXPECT_EQ(runningRead->outcomes, std::vector<Outcome>{Outcome::Renamed});
  const JournalBatch* doneRead = find(done);
  ASSERT_NE(doneRead, nullptr);
  EXPECT_EQ(doneRead->UndoableCount(), 1);  // the undo of its first row was recorded
  EXPECT_EQ(again.LastUndoable()->id, last);
}

// A batch a living program is running is not interrupted for another window reading the
// journal, nor undoable there; once that program is killed it is, and then to one window only
// while that window settles it.
TEST_F(JournalTest, ABatchIsInterruptedOnlyOnceItsProgramIsGone) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    Journal journal(journalPath());
    quint64 id = 0;
    if (!journal.Begin(SampleBatch("/run", {"a", "b"}, {"x", "y"}), id)) id = 0;
    journal.Progress(id, 1);
    if (write(ready[1], &id, sizeof id) != sizeof id) _exit(1);
    for (;;) pause();
  }
  close(ready[1]);
  struct Reaper {
    pid_t pid;
    void Kill() {
      if (pid <= 0) return;
      kill(pid, SIGKILL);
      int status = 0;
      waitpid(pid, &status, 0);
      pid = 0;
    }
    ~Reaper() { Kill(); }
  } reaper{child};
  quint64 id = 0;
  ASSERT_EQ(read(ready[0], &id, sizeof id), static_cast<ssize_t>(sizeof id));
  close(ready[0]);
  ASSERT_NE(id, 0u);
  {
    Journal window(journalPath());
    ASSERT_EQ(window.batches().size(), 1u);
    EXPECT_EQ(window.batches()[0].id, id);
    EXPECT_FALSE(window.batches()[0].ended);
    EXPECT_EQ(window.ClaimInterrupted(), std::vector<quint64>{});
    EXPECT_EQ(window.LastUndoable(), nullptr);
  }
  reaper.Kill();

  Journal first(journalPath());
  EXPECT_EQ(first.ClaimInterrupted(), std::vector<quint64>{id});
  Journal second(journalPath());
  EXPECT_EQ(second.ClaimInterrupted(), std::vector<quint64>{});
  first.End(id, {Outcome::Renamed, Outcome::NotRun}, {});
  Journal again(journalPath());
  ASSERT_EQ(again.batches().size(), 1u);
  EXPECT_TRUE(again.batches()[0].ended);
  EXPECT_EQ(again.LastUndoable()->id, id);
  EXPECT_EQ(again.ClaimInterrupted(), std::vector<quint64>{});
}

// A window that read the journal before another ended its batch claims nothing: the file is
// read again once the batch is no longer running.
TEST_F(JournalTest, ABatchEndedSinceTheReadIsNotClaimed) {
  Journal running(journalPath());
  quint64 id = 0;
  ASSERT_TRUE(running.Begin(SampleBatch("/run", {"a"}, {"x"}), id));
  Journal window(journalPath());
  ASSERT_EQ(window.batches().size(), 1u);
  running.End(id, {Outcome::Renamed}, {});
  EXPECT_EQ(window.ClaimInterrupted(), std::vector<quint64>{});
  ASSERT_NE(window.LastUndoable(), nullptr);
  EXPECT_EQ(window.LastUndoable()->id, id);
}

// Where the lock file cannot be made (something else in its place), the journal is written and
// its batches told as without locks: a batch never ended is offered, even one still running.
TEST_F(JournalTest, WithoutALockFileEveryBatchNeverEndedIsOffered) {
  ASSERT_EQ(mkdir((journalPath() + ".lock").constData(), 0700), 0);
  Journal running(journalPath());
  quint64 id = 0;
  ASSERT_TRUE(running.Begin(SampleBatch("/run", {"a"}, {"x"}), id));
  Journal window(journalPath());
  EXPECT_EQ(window.ClaimInterrupted(), std::vector<quint64>{id});
  window.End(id, {Outcome::NotRun}, {});
  EXPECT_TRUE(window.writable());
  const Journal again(journalPath());
  ASSERT_EQ(again.batches().size(), 1u);
  EXPECT_TRUE(again.batches()[0].ended);
  EXPECT_FALSE(again.damaged());
}

// An undo renames a file back only while its new name leads to the very file the batch renamed:
// a file put there since, or a folder, stays, and is recorded as changed.
TEST_F(JournalTest, AnUndoTakesBackOnlyTheBatchsOwnFiles) {
  for (const char* name : {"a", "b", "c"}) folder_.create(name);
  const Folder folder(folder_.path());
  RenamePlan plan = RenamePlan::Make({"a", "b", "c"}, Table({{"a", "x"}, {"b", "y"}, {"c", "z"}}),
                                     LimitsOf(folder));
  IdentifyFiles(plan, folder);
  RunPlan(plan, folder);
  ASSERT_EQ(folder_.names(), (Names{"x", "y", "z"}));
  // y replaced by another file, z by a folder.
  ASSERT_EQ(unlink(folder_.pathOf("y").constData()), 0);
  ASSERT_TRUE(folder_.create("y", "another"));
  ASSERT_EQ(rename(folder_.pathOf("z").constData(), folder_.pathOf("z-moved").constData()), 0);
  ASSERT_EQ(mkdir(folder_.pathOf("z").constData(), 0700), 0);
  RenamePlan back = plan.Reversed();
  RunPlan(back, folder);
  EXPECT_EQ(Outcomes(back), (QList<Outcome>{Outcome::Changed, Outcome::Changed, Outcome::Renamed}));
  EXPECT_EQ(folder_.names(), (Names{"a", "y", "z", "z-moved"}));
  EXPECT_EQ(folder_.contents("a"), "a");
  EXPECT_EQ(folder_.contents("y"), "another");
}

// A swap undone through its cycle checks its files too: two files that traded names since the
// batch are left as they are.
TEST_F(JournalTest, ASwapTradedBackByAnotherProgramStays) {
  folder_.create("a");
  folder_.create("b");
  const Folder folder(folder_.path());
  RenamePlan plan =
      RenamePlan::Make({"a", "b"}, Table({{"a", "b"}, {"b", "a"}}), SnapshotOf(folder));
  IdentifyFiles(plan, folder);
  RunPlan(plan, folder);
  ASSERT_EQ(folder_.contents("a"), "b");
  // Another program swaps them back.
  ASSERT_EQ(rename(folder_.pathOf("a").constData(), folder_.pathOf("t").constData()), 0);
  ASSERT_EQ(rename(folder_.pathOf("b").constData(), folder_.pathOf("a").constData()), 0);
  ASSERT_EQ(rename(folder_.pathOf("t").constData(), folder_.pathOf("b").constData()), 0);
  RenamePlan back = plan.Reversed();
  RunPlan(back, folder);
  EXPECT_EQ(folder_.contents("a"), "a");
  EXPECT_EQ(folder_.contents("b"), "b");
  EXPECT_EQ(folder_.names(), (Names{"a", "b"}));
}

// The files of a batch killed in the middle, each found by its device and inode: under a
// temporary name (to its new name, else its old one), under two names, beside an empty
// reservation of its new name, or gone.
TEST_F(JournalTest, BringsEveryFileOfAKilledBatchToARealName) {
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) folder_.create(name);
  const Folder folder(folder_.path());
  const Names oldNames{"a", "b", "c", "d", "e", "f"};
  const Names newNames{"A", "B", "C", "D", "E", "F"};
  JournalBatch batch;
  batch.folder = folder_.path();
  batch.folderIdentity = folder.Identity();
  batch.oldNames = NameTable(oldNames);
  batch.newNames = NameTable(newNames);
  for (const QByteArray& name : oldNames) batch.files.push_back(folder.FileOf(name.constData()));
  const auto move = [&](const char* from, const char* to) {
    ASSERT_EQ(rename(folder_.pathOf(from).constData(), folder_.pathOf(to).constData()), 0);
  };
  move("a", "A");                  // renamed
  move("b", "b.velloran-0a1b2c");  // under a temporary name, its new name free
  move("c", "c.velloran-00ffee");  // under a temporary name, its new name taken
  folder_.create("C", "someone else's");
  ASSERT_EQ(link(folder_.pathOf("d").constData(), folder_.pathOf("D").constData()),
            0);                                           // two names
  folder_.create("E", "");                                // a reservation of e's new name
  ASSERT_EQ(unlink(folder_.pathOf("f").constData()), 0);  // gone
  folder_.create("f", "a new f");
  QHash<qsizetype, QByteArray> keptAs;
  const std::vector<Outcome> where = BringBack(batch, folder, keptAs);
  EXPECT_EQ(where, (std::vector<Outcome>{Outcome::Renamed, Outcome::Renamed, Outcome::NotRun,
                                         Outcome::Renamed, Outcome::NotRun, Outcome::Changed}));
  EXPECT_TRUE(keptAs.isEmpty());
  EXPECT_EQ(folder_.names(), (Names{"A", "B", "C", "D", "c", "e", "f"}));
  EXPECT_EQ(folder_.contents("B"), "b");
  EXPECT_EQ(folder_.contents("c"), "c");
  EXPECT_EQ(folder_.contents("C"), "someone else's");
  EXPECT_EQ(folder_.contents("D"), "d");
  EXPECT_EQ(folder_.contents("f"), "a new f");
}

// On a stick whose driver numbers its files (recorded as such: told by size, and by number
// while nearly all are found under it), a file the kernel let go of since the batch (memory ran
// short) comes back with a new number. Its old name gone and a file of its size, numbered as
// no file of the batch, under its new name: that is the file, renamed. A file of the batch's
// own number under the new name is not.
TEST_F(JournalTest, AFileADriverNumberedAnewByItsRenameIsFoundUnderItsNewName) {
  Names oldNames;
  Names newNames;
  for (int i = 0; i < 40; ++i) {
    oldNames << "n" + QByteArray::number(i);
    newNames << "m" + QByteArray::number(i);
    folder_.create(oldNames.back(), "same size");
  }
  const Folder folder(folder_.path());
  JournalBatch batch;
  batch.folder = folder_.path();
  batch.folderIdentity = folder.Identity();
  batch.oldNames = NameTable(oldNames);
  batch.newNames = NameTable(newNames);
  for (const QByteArray& name : oldNames) {
    FileKey file = folder.FileOf(name.constData());
    file.numbersKept = false;
    batch.files.push_back(file);
  }
  // n0 was renamed to m0 and numbered anew (the number recorded is one no file has); n1 was
  // renamed too, but what is under m1 now is n2's file, numbered as recorded, moved there by
  // another program.
  batch.files[0].inode += 1000000;
  const auto move = [&](const char* from, const char* to) {
    ASSERT_EQ(rename(folder_.pathOf(from).constData(), folder_.pathOf(to).constData()), 0);
  };
  move("n0", "m0");
  ASSERT_EQ(unlink(folder_.pathOf("n1").constData()), 0);
  move("n2", "m1");
  QHash<qsizetype, QByteArray> keptAs;
  const std::vector<Outcome> where = BringBack(batch, folder, keptAs);
  EXPECT_EQ(where[0], Outcome::Renamed);
  EXPECT_EQ(where[1], Outcome::Changed);
  EXPECT_EQ(where[3], Outcome::NotRun);
  EXPECT_EQ(folder_.names().size(), 39);  // nothing removed
}

TEST(TemporaryRenameName, IsANameAndTheTagOrTheTagAlone) {
  EXPECT_TRUE(IsTemporaryRenameName("photo.jpg.velloran-00ab12"));
  EXPECT_TRUE(IsTemporaryRenameName("velloran-ffffff"));
  EXPECT_FALSE(IsTemporaryRenameName("photo.velloran-00AB12"));
  EXPECT_FALSE(IsTemporaryRenameName("photovelloran-00ab12"));
  EXPECT_FALSE(IsTemporaryRenameName(".velloran-00ab12"));
  EXPECT_FALSE(IsTemporaryRenameName("velloran-00ab1"));
}

}  // namespace
}  // namespace velloran
