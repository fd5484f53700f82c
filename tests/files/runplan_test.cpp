// Running a plan on a real folder: what becomes of each file, a run stopped half-way, and a
// cycle that cannot be closed.
#include "files/runplan.h"

#include "tests/support/folder.h"
#include "tests/support/plans.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <QScopeGuard>
#include <cerrno>
#include <cstring>

namespace velloran {
namespace {

using testing::Names;
using testing::Outcomes;
using testing::Table;
using testing::TestFolder;

class PlanRunTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
  TestFolder folder_;
};

// The run does what the plan says on a steady folder, and records what the disk said where the
// folder changed since.
TEST_F(PlanRunTest, RecordsWhatBecameOfEachFile) {
  for (const char* name : {"a", "b", "c", "d", "x"}) folder_.create(name);
  const Folder folder(folder_.path());
  const NewNameRule rule = Table({{"a", "x"}, {"b", "y"}, {"c", "y"}, {"d", "d"}, {"gone", "z"}});
  const Names names{"a", "b", "c", "d", "gone"};
  const RenamePlan preview = RenamePlan::Make(names, rule, SnapshotOf(folder));
  EXPECT_EQ(Outcomes(preview), (QList<Outcome>{Outcome::Taken, Outcome::Renamed, Outcome::Duplicate,
                                               Outcome::Unchanged, Outcome::Gone}));

  RenamePlan run = RenamePlan::Make(names, rule, LimitsOf(folder));
  RunPlan(run, folder);
  EXPECT_EQ(Outcomes(run), (QList<Outcome>{Outcome::Taken, Outcome::Renamed, Outcome::Duplicate,
                                           Outcome::Unchanged, Outcome::Gone}));
  EXPECT_EQ(folder_.names(), (Names{"a", "c", "d", "x", "y"}));
  EXPECT_EQ(folder_.contents("y"), "b");
  EXPECT_EQ(run.RenamedCount(), 1);
  EXPECT_EQ(run.FailureCount(), 3);
}

TEST_F(PlanRunTest, AStoppedRunLeavesTheRestUntouchedAndSaysSo) {
  for (const char* name : {"a", "b", "c", "d"}) folder_.create(name);
  const Folder folder(folder_.path());
  RenamePlan plan = RenamePlan::Make({"a", "b", "c", "d"}, CaseRule(true), LimitsOf(folder));
  RunPlan(plan, folder, [](qsizetype done) { return done < 2; });
  EXPECT_EQ(Outcomes(plan),
            (QList<Outcome>{Outcome::Renamed, Outcome::Renamed, Outcome::NotRun, Outcome::NotRun}));
  EXPECT_EQ(folder_.names(), (Names{"A", "B", "c", "d"}));
}

// The files as "name: contents", sorted by name.
Names Held(const TestFolder& folder) {
  Names held;
  for (const QByteArray& name : folder.names()) held << name + ": " + folder.contents(name);
  return held;
}

// f1 -> f2, f2 -> f3, f3 -> f1: the file f1 goes aside first, f3 takes f1, f2 takes f3, and f1
// comes back as f2.
const NewNameRule kRing = Table({{"f1", "f2"}, {"f2", "f3"}, {"f3", "f1"}});
const Names kRingNames{"f1", "f2", "f3"};

// Stopped before any file of a cycle, after its first file went aside, or after each later one:
// the cycle is rolled back whole and every file is as it was.
TEST_F(PlanRunTest, ACycleStoppedHalfWayIsRolledBack) {
  for (const char* name : {"f1", "f2", "f3"}) folder_.create(name);
  const Names made = Held(folder_);
  const Folder folder(folder_.path());
  for (qsizetype stop = 0; stop < 3; ++stop) {
    RenamePlan plan = RenamePlan::Make(kRingNames, kRing, LimitsOf(folder));
    qsizetype asked = 0;
    RunPlan(plan, folder, [&](qsizetype done) {
      if (done < 3) ++asked;
      return done < stop;
    });
    EXPECT_EQ(asked, stop + 1) << "stopped at " << stop;
    EXPECT_EQ(Outcomes(plan), (QList<Outcome>{Outcome::NotRun, Outcome::NotRun, Outcome::NotRun}))
        << "stopped at " << stop;
    EXPECT_EQ(Held(folder_), made) << "stopped at " << stop;
  }
  RenamePlan plan = RenamePlan::Make(kRingNames, kRing, LimitsOf(folder));
  RunPlan(plan, folder, [](qsizetype) { return true; });
  EXPECT_EQ(plan.RenamedCount(), 3);
  EXPECT_EQ(Held(folder_), (Names{"f1: f3", "f2: f1", "f3: f2"}));
}

// A file of the cycle that the file system will not move: the others go back to their names,
// so no file is left under a temporary name and no half of the cycle stays done.
TEST_F(PlanRunTest, ACycleThatCannotCloseGoesBackWhole) {
  for (const char* name : {"a", "b", "c", "d"}) folder_.create(name);
  const Names made = Held(folder_);
  // c cannot be renamed while it is immutable.
  const int file = open(folder_.pathOf("c").constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(file, 0);
  const auto closeFile = qScopeGuard([file] { close(file); });
  int flags = 0;
  if (ioctl(file, FS_IOC_GETFLAGS, &flags) != 0)
    GTEST_SKIP() << "no file flags here: " << std::strerror(errno);
  const int immutable = flags | FS_IMMUTABLE_FL;
  if (ioctl(file, FS_IOC_SETFLAGS, &immutable) != 0)
    GTEST_SKIP() << "a file can't be made immutable here: " << std::strerror(errno);
  const auto mutableAgain = qScopeGuard([file, flags] { ioctl(file, FS_IOC_SETFLAGS, &flags); });

  const Folder folder(folder_.path());
  RenamePlan plan =
      RenamePlan::Make({"a", "b", "c", "d"},
                       Table({{"a", "b"}, {"b", "c"}, {"c", "d"}, {"d", "a"}}), LimitsOf(folder));
  RunPlan(plan, folder);
  EXPECT_EQ(Outcomes(plan),
            (QList<Outcome>{Outcome::Taken, Outcome::Taken, Outcome::NotAllowed, Outcome::Taken}));
  EXPECT_EQ(Held(folder_), made);
}

// The file that would go aside is gone: nothing needs to go aside, and the rest of the cycle
// runs as a chain into its free name.
TEST_F(PlanRunTest, ACycleWhoseFirstFileIsGoneRunsAsAChain) {
  for (const char* name : {"f1", "f2", "f3"}) folder_.create(name);
  const Folder folder(folder_.path());
  RenamePlan plan = RenamePlan::Make(kRingNames, kRing, SnapshotOf(folder));
  ASSERT_EQ(plan.RenamedCount(), 3);
  ASSERT_EQ(unlink(folder_.pathOf("f1").constData()), 0);
  plan.LeaveTakenNamesToTheDisk();
  RunPlan(plan, folder);
  EXPECT_EQ(Outcomes(plan), (QList<Outcome>{Outcome::Gone, Outcome::Renamed, Outcome::Renamed}));
  EXPECT_EQ(Held(folder_), (Names{"f1: f3", "f3: f2"}));
}

// A file that appears under a name of a chain once the chain has freed it keeps that name: the
// rest of the chain stays where it is, and says why.
TEST_F(PlanRunTest, AFileAppearingInAChainStopsTheRestOfIt) {
  for (const char* name : {"f1", "f2", "f3"}) folder_.create(name);
  const Folder folder(folder_.path());
  RenamePlan plan = RenamePlan::Make(
      {"f1", "f2", "f3"}, Table({{"f1", "f2"}, {"f2", "f3"}, {"f3", "f4"}}), SnapshotOf(folder));
  ASSERT_EQ(plan.RenamedCount(), 3);
  plan.LeaveTakenNamesToTheDisk();
  RunPlan(plan, folder, [&](qsizetype done) {
    if (done == 1) folder_.create("f3", "another program's");
    return true;
  });
  EXPECT_EQ(Outcomes(plan), (QList<Outcome>{Outcome::Taken, Outcome::Taken, Outcome::Renamed}));
  EXPECT_EQ(Held(folder_), (Names{"f1: f1", "f2: f2", "f3: another program's", "f4: f3"}));
}

}  // namespace
}  // namespace velloran
