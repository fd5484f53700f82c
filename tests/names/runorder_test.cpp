// The order a batch runs in, and what the plan says of files whose new names the batch itself
// frees: chains from their free end, cycles through a temporary name, and the preview agreeing
// with what the run does.
#include "names/renameplan.h"

#include "names/names.h"
#include "tests/support/plans.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <random>

namespace velloran {
namespace {

using testing::Names;
using testing::Outcomes;
using testing::Table;

// The steps of a run as text: a file by its old name when its turn comes, "[a" when a is set
// aside to open a cycle, "a]" when it takes its new name to close it.
QByteArray Steps(const RenamePlan& plan, bool caseBlind) {
  QByteArrayList steps;
  for (const RenameStep& step : plan.Order(caseBlind)) {
    const QByteArray name = plan.oldName(step.row).toByteArray();
    switch (step.kind) {
      case RenameStep::Kind::Rename:
        steps << name;
        break;
      case RenameStep::Kind::SetAside:
        steps << "[" + name;
        break;
      case RenameStep::Kind::FromAside:
        steps << name + "]";
        break;
    }
  }
  return steps.join(' ');
}

// What the run makes of a plan on a folder holding onDisk, taken as a folder takes it: a rename
// happens when the file is there and its new name is free or the file's own, a file set aside
// frees its name. The plan is run as the program runs it, with what the folder's entries
// decided left to the disk. Fails the test when a cycle cannot close, which only a change of
// the folder during the run may cause. Returns the outcomes and, in folded, the names left.
QList<Outcome> Simulate(RenamePlan plan, const Names& onDisk, bool caseBlind,
                        QSet<QByteArray>* left = nullptr) {
  const auto key = [caseBlind](const QByteArray& name) {
    return caseBlind ? CaseFoldedName(name) : name;
  };
  plan.LeaveTakenNamesToTheDisk();
  QSet<QByteArray> present;
  for (const QByteArray& name : onDisk) present.insert(key(name));
  QHash<qsizetype, QByteArray> aside;
  for (const RenameStep& step : plan.Order(caseBlind)) {
    const qsizetype row = step.row;
    const QByteArray from = key(plan.oldName(row).toByteArray());
    const QByteArray to = key(plan.newName(row).toByteArray());
    switch (step.kind) {
      case RenameStep::Kind::Rename:
        if (plan.outcome(row) != Outcome::Renamed) break;
        if (!present.contains(from)) {
          plan.Record(row, Outcome::Gone);
        } else if (to != from && present.contains(to)) {
          plan.Record(row, Outcome::Taken);
        } else {
          present.remove(from);
          present.insert(to);
        }
        break;
      case RenameStep::Kind::SetAside:
        EXPECT_TRUE(present.contains(from)) << "set aside: " << from.constData();
        present.remove(from);
        aside.insert(row, "aside " + QByteArray::number(row));
        present.insert(aside[row]);
        break;
      case RenameStep::Kind::FromAside:
        EXPECT_FALSE(present.contains(to)) << "the cycle cannot close on " << to.constData();
        present.remove(aside.take(row));
        present.insert(to);
        break;
    }
  }
  EXPECT_TRUE(aside.isEmpty());
  plan.MarkDuplicatesOfTheRun(caseBlind);
  if (left != nullptr) *left = present;
  return Outcomes(plan);
}

struct OrderCase {
  const char* label;
  QList<std::pair<QByteArray, QByteArray>> renames;  // the selected files, in list order
  QList<Outcome> preview;
  const char* steps;  // the order of the run
  Names others = {};  // files outside the batch
  Names gone = {};    // selected files no longer there
  bool caseBlind = false;
};

class OrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(OrderTest, ThePreviewSaysWhatTheRunInItsOrderDoes) {
  const OrderCase& c = GetParam();
  Names names;
  Names onDisk = c.others;
  for (const auto& pair : c.renames) {
    names << pair.first;
    if (!c.gone.contains(pair.first)) onDisk << pair.first;
  }
  const RenamePlan plan =
      RenamePlan::Make(names, Table(c.renames), FolderSnapshot::Of(onDisk, c.caseBlind, 255));
  EXPECT_EQ(Outcomes(plan), c.preview);
  RenamePlan run = plan;
  run.LeaveTakenNamesToTheDisk();
  EXPECT_EQ(Steps(run, c.caseBlind), c.steps);
  EXPECT_EQ(Simulate(plan, onDisk, c.caseBlind), c.preview);
  // The plan made without the folder's entries, as the run makes it when nothing was
  // previewed, is ordered alike.
  const RenamePlan unseen =
      RenamePlan::Make(names, Table(c.renames), FolderSnapshot::Limits(255, false));
  EXPECT_EQ(Steps(unseen, c.caseBlind), c.steps);
}

constexpr Outcome R = Outcome::Renamed;
constexpr Outcome T = Outcome::Taken;
constexpr Outcome D = Outcome::Duplicate;

INSTANTIATE_TEST_SUITE_P(
    Batches, OrderTest,
    ::testing::Values(
        OrderCase{"shift_up", {{"f1", "f2"}, {"f2", "f3"}, {"f3", "f4"}}, {R, R, R}, "f3 f2 f1"},
        OrderCase{"shift_down", {{"f2", "f1"}, {"f3", "f2"}, {"f4", "f3"}}, {R, R, R}, "f2 f3 f4"},
        OrderCase{"swap", {{"10", "9"}, {"9", "10"}}, {R, R}, "[10 9 10]"},
        OrderCase{
            "three_file_cycle", {{"10", "8"}, {"8", "9"}, {"9", "10"}}, {R, R, R}, "[10 9 8 10]"},
        // Two chains and a cycle, with a file that waits for nobody between them: each waits
        // only for its own.
        OrderCase{"chains_and_a_cycle_interleaved",
                  {{"a1", "a2"}, {"x", "y"}, {"b", "c"}, {"a2", "a3"}, {"c", "b"}, {"a3", "a4"}},
                  {R, R, R, R, R, R},
                  "a3 a2 a1 x [b c b]"},
        // The free end is taken by a file outside the batch: no file of the chain can move.
        OrderCase{"chain_ending_in_an_outside_file",
                  {{"f1", "f2"}, {"f2", "f3"}, {"f3", "f4"}},
                  {T, T, T},
                  "f3 f2 f1",
                  {"f4"}},
        // The file that would free the name stays: its new name is not valid, is its own, or is
        // taken; a file that is gone frees its name.
        OrderCase{"freer_not_valid", {{"a", "b"}, {"b", "x/y"}}, {T, Outcome::InvalidName}, "a b"},
        OrderCase{"freer_unchanged", {{"a", "b"}, {"b", "b"}}, {T, Outcome::Unchanged}, "a b"},
        OrderCase{"freer_taken", {{"a", "b"}, {"b", "c"}}, {T, T}, "b a", {"c"}},
        OrderCase{"freer_gone", {{"a", "b"}, {"b", "c"}}, {R, Outcome::Gone}, "b a", {}, {"b"}},
        // Two files given one name: the first in list order keeps it, after the file that has
        // it gives it up; an outside file keeps it from both.
        OrderCase{
            "two_files_one_freed_name", {{"a", "x"}, {"b", "x"}, {"x", "y"}}, {R, D, R}, "x a b"},
        OrderCase{"two_files_one_taken_name", {{"a", "x"}, {"b", "x"}}, {T, T}, "a b", {"x"}},
        OrderCase{"a_cycle_and_a_duplicate",
                  {{"a", "b"}, {"b", "a"}, {"c", "a"}},
                  {R, R, D},
                  "[a b a] c"},
        // The first file given a is the one a swap would free it for: the swap cannot happen
        // without taking the name from it, so none of the three can be renamed.
        OrderCase{"a_duplicate_breaking_a_cycle",
                  {{"c", "a"}, {"a", "b"}, {"b", "a"}},
                  {T, T, T},
                  "b a c"},
        OrderCase{
            "a_duplicate_closing_a_ring", {{"b", "x"}, {"x", "a"}, {"a", "x"}}, {T, T, T}, "a x b"},
        // A case-blind folder compares the folded names: a change of case alone is the file
        // itself, and a swap through other cases is a cycle.
        OrderCase{
            "case_blind_change_of_case", {{"a", "A"}, {"b", "c"}}, {R, R}, "a b", {}, {}, true},
        OrderCase{"case_blind_swap", {{"a", "B"}, {"b", "A"}}, {R, R}, "[a b a]", {}, {}, true},
        OrderCase{"case_sensitive_swap_of_cases", {{"a", "B"}, {"b", "A"}}, {R, R}, "a b"},
        OrderCase{"case_blind_chain",
                  {{"f1", "F2"}, {"F2", "f3"}, {"f3", "F4"}},
                  {R, R, R},
                  "f3 F2 f1",
                  {},
                  {},
                  true},
        // A file that keeps its name in another case keeps it from every other file.
        OrderCase{"case_blind_own_name_kept_before",
                  {{"a", "A"}, {"x", "a"}},
                  {R, D},
                  "a x",
                  {},
                  {},
                  true},
        OrderCase{"case_blind_own_name_kept_after",
                  {{"x", "a"}, {"a", "A"}},
                  {T, R},
                  "a x",
                  {},
                  {},
                  true}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.label); });

// Long chains and cycles are ordered in one pass, without recursion: 100,000 files shifted by
// one, and 100,000 files in one ring.
TEST(Order, OrdersLongChainsAndRings) {
  constexpr int kFiles = 100000;
  Names names;
  for (int i = 1; i <= kFiles; ++i) names << "f" + QByteArray::number(i);
  const RenamePlan shift = RenamePlan::Make(names, NumberingRule("f", 2, false), {});
  const std::vector<RenameStep> shiftOrder = shift.Order(false);
  ASSERT_EQ(shiftOrder.size(), size_t{kFiles});
  for (size_t k = 0; k < shiftOrder.size(); ++k) {
    EXPECT_EQ(shiftOrder[k].row, kFiles - 1 - static_cast<qsizetype>(k));
    EXPECT_EQ(shiftOrder[k].kind, RenameStep::Kind::Rename);
  }
  // f1 -> f2 ... f99999 -> f100000, f100000 -> f1.
  const NewNameRule ring = [](const QByteArray& name, qsizetype index, QByteArray& newName) {
    newName = index + 1 == kFiles ? QByteArray("f1") : "f" + QByteArray::number(index + 2);
    Q_UNUSED(name);
  };
  const RenamePlan rotation = RenamePlan::Make(names, ring, FolderSnapshot::Of(names, false, 255));
  EXPECT_EQ(rotation.RenamedCount(), kFiles);
  const std::vector<RenameStep> rotationOrder = rotation.Order(false);
  ASSERT_EQ(rotationOrder.size(), size_t{kFiles + 1});
  EXPECT_EQ(rotationOrder.front().kind, RenameStep::Kind::SetAside);
  EXPECT_EQ(rotationOrder.back().kind, RenameStep::Kind::FromAside);
  EXPECT_EQ(rotationOrder.front().row, rotationOrder.back().row);
  QSet<QByteArray> left;
  EXPECT_EQ(Simulate(rotation, names, false, &left), Outcomes(rotation));
  EXPECT_EQ(left, QSet<QByteArray>(names.cbegin(), names.cend()));
}

// Random batches over a few names, some on disk outside the batch, in folders that tell case
// apart and folders that do not: what the preview says of each file is what the run in its
// order does, and the run never needs a name that is not free.
TEST(Order, ThePreviewAgreesWithTheRunOnRandomBatches) {
  std::mt19937 random(20240611);
  const Names pool{"a", "b", "c", "d", "e", "f", "A", "B", "C", "x/"};
  const auto pick = [&](qsizetype count) {
    return static_cast<qsizetype>(random() % static_cast<unsigned>(count));
  };
  for (int round = 0; round < 4000; ++round) {
    const bool caseBlind = round % 2 == 1;
    const auto key = [caseBlind](const QByteArray& name) {
      return caseBlind ? CaseFoldedName(name) : name;
    };
    // Files on disk: distinct as the folder compares names; some of them selected.
    Names onDisk;
    QSet<QByteArray> keys;
    for (int k = 0; k < 7; ++k) {
      const QByteArray name = pool[pick(pool.size() - 1)];
      if (!keys.contains(key(name))) {
        keys.insert(key(name));
        onDisk << name;
      }
    }
    Names selected;
    QList<std::pair<QByteArray, QByteArray>> renames;
    for (const QByteArray& name : onDisk) {
      if (random() % 4 == 0) continue;
      selected << name;
      renames.append({name, pool[pick(pool.size())]});
    }
    const RenamePlan plan =
        RenamePlan::Make(selected, Table(renames), FolderSnapshot::Of(onDisk, caseBlind, 255));
    QSet<QByteArray> left;
    const QList<Outcome> run = Simulate(plan, onDisk, caseBlind, &left);
    ASSERT_EQ(run, Outcomes(plan)) << "round " << round << ": " << [&] {
      QByteArray text;
      for (const auto& [from, to] : renames) text += from + "->" + to + " ";
      return text.toStdString() + "on disk " + onDisk.join(' ').toStdString();
    }();
    // Every file is still there, under the name the plan gave it.
    QSet<QByteArray> expected;
    for (const QByteArray& name : onDisk)
      if (!selected.contains(name)) expected.insert(key(name));
    for (qsizetype i = 0; i < plan.size(); ++i)
      expected.insert(key(
          (plan.outcome(i) == Outcome::Renamed ? plan.newName(i) : plan.oldName(i)).toByteArray()));
    ASSERT_EQ(left, expected) << "round " << round;
  }
}

// The undo of a batch is a batch of its own, ordered alike: a shift goes back from its other
// end, a cycle through a temporary name again.
TEST(Order, TheUndoIsOrderedLikeAnyBatch) {
  const Names names{"f1", "f2", "f3", "10", "8", "9"};
  const NewNameRule rule =
      Table({{"f1", "f2"}, {"f2", "f3"}, {"f3", "f4"}, {"10", "8"}, {"8", "9"}, {"9", "10"}});
  const RenamePlan plan = RenamePlan::Make(names, rule, FolderSnapshot::Of(names, false, 255));
  ASSERT_EQ(plan.RenamedCount(), 6);
  EXPECT_EQ(Steps(plan, false), "f3 f2 f1 [10 9 8 10]");
  const RenamePlan back = plan.Reversed();
  EXPECT_EQ(Steps(back, false), "[10 8 9 10] f2 f3 f4");
  Names renamed{"f2", "f3", "f4", "8", "9", "10"};
  QSet<QByteArray> left;
  EXPECT_EQ(Simulate(back, renamed, false, &left), Outcomes(back));
  EXPECT_EQ(left, QSet<QByteArray>(names.cbegin(), names.cend()));
}

}  // namespace
}  // namespace velloran
