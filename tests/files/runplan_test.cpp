// Running a plan on a real folder: what becomes of each file, and a run stopped half-way.
#include "files/runplan.h"

#include "tests/support/folder.h"
#include "tests/support/plans.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace velloran
