// The plan of a batch: what it says will become of each file, what its run does on a real
// folder, what it reports, and how it is walked back.
#include "rules/renameplan.h"

#include "rules/names.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace velloran {
namespace {

using Names = QList<QByteArray>;

// A temporary folder of small files whose contents are their own names.
class PlainFolder {
 public:
  bool isValid() const { return dir_.isValid(); }
  QByteArray path() const { return QFile::encodeName(dir_.path()); }
  void create(const QByteArray& name) const {
    QFile file(QFile::decodeName(JoinPath(path(), name)));
    // NewOnly leaves an existing file as it is; the file is not overwritten and nothing is
    // written.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) file.write(name);
  }
  QByteArray contents(const QByteArray& name) const {
    QFile file(QFile::decodeName(JoinPath(path(), name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  // The listing includes hidden and system entries, sorted by QDir::Name, so a test can compare it
  // whole against the expected names.
  Names names() const {
    Names names;
    for (const QString& name : QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden |
                                                          QDir::System | QDir::NoDotAndDotDot,
                                                          QDir::Name))
      names << QFile::encodeName(name);
    return names;
  }

 private:
  QTemporaryDir dir_;
};

// A rule that gives each name the new name listed beside it.
NewNameRule Table(QList<std::pair<QByteArray, QByteArray>> pairs) {
  return [pairs](const QByteArray& name, qsizetype, QByteArray& newName) {
    for (const auto& [from, to] : pairs)
      if (from == name) newName = to;
  };
}

// Collects the outcome of each entry in plan order, so a whole batch is checked with one
// EXPECT_EQ.
QList<Outcome> Outcomes(const RenamePlan& plan) {
  QList<Outcome> outcomes;
  for (qsizetype i = 0; i < plan.size(); ++i) outcomes << plan.outcome(i);
  return outcomes;
}

// onDisk is the listing the snapshot is built from, with no real folder behind it. renames gives
// both the order of the batch and the rule that renames it. caseBlind chooses how the snapshot
// compares names.
struct PlanCase {
  const char* label;
  Names onDisk;
  QList<std::pair<QByteArray, QByteArray>> renames;  // in list order
  QList<Outcome> expected;
  bool caseBlind = false;
};

class PlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanTest, MarksWhatWillNotHappen) {
  const PlanCase& c = GetParam();
  Names names;
  for (const auto& pair : c.renames) names << pair.first;
  // Of builds the snapshot from the listed names alone, with a 255-byte limit per name, so these
  // cases never touch the disk.
  const RenamePlan plan =
      RenamePlan::Make(names, Table(c.renames), FolderSnapshot::Of(c.onDisk, c.caseBlind, 255));
  EXPECT_EQ(Outcomes(plan), c.expected);
}

// Exactly the 255-byte limit given to FolderSnapshot::Of, so it is accepted, while one more byte
// is TooLong.
const QByteArray kLongest(255, 'n');

// Each instance is named by its label. In two_files_one_name, a->x claims x first, so b->x is
// Duplicate. In hidden_files_and_folders_count, the entry ".x" occupies that name. In
// case_blind_accents, É and é collide, so case folding reaches beyond ASCII.
INSTANTIATE_TEST_SUITE_P(
    Batches, PlanTest,
    ::testing::Values(
        PlanCase{"free_names", {"a", "b"}, {{"a", "x"}, {"b", "y"}},
                 {Outcome::Renamed, Outcome::Renamed}},
        PlanCase{"taken_on_disk", {"a", "b", "x"}, {{"a", "x"}, {"b", "y"}},
                 {Outcome::Taken, Outcome::Renamed}},
        PlanCase{"two_files_one_name", {"a", "b"}, {{"a", "x"}, {"b", "x"}},
                 {Outcome::Renamed, Outcome::Duplicate}},
        // A name freed earlier in the batch may be taken; one freed only later may not.
        PlanCase{"freed_earlier", {"a", "b"}, {{"b", "c"}, {"a", "b"}},
                 {Outcome::Renamed, Outcome::Renamed}},
        PlanCase{"freed_later", {"a", "b"}, {{"a", "b"}, {"b", "c"}},
                 {Outcome::Taken, Outcome::Renamed}},
        PlanCase{"unchanged", {"a", "b"}, {{"a", "a"}, {"b", "c"}},
                 {Outcome::Unchanged, Outcome::Renamed}},
        PlanCase{"hidden_files_and_folders_count", {"a", ".x", "sub"}, {{"a", ".x"}},
                 {Outcome::Taken}},
        PlanCase{"not_one_plain_name",
                 {"a", "b", "c", "d"},
                 {{"a", "sub/a"}, {"b", ".."}, {"c", ""}, {"d", "line\nbreak"}},
                 {Outcome::InvalidName, Outcome::InvalidName, Outcome::InvalidName,
                  Outcome::InvalidName}},
        PlanCase{"a_control_character_the_name_had", {"line\nbreak"}, {{"line\nbreak", "LINE\nBREAK"}},
                 {Outcome::Renamed}},
        PlanCase{"too_long", {"a", "b"}, {{"a", kLongest}, {"b", kLongest + "x"}},
                 {Outcome::Renamed, Outcome::TooLong}},
        // A case-blind folder: another spelling of the file's own name is the file itself,
        // another file's is taken, and two spellings of one new name collide.
        PlanCase{"case_blind_own_name", {"notes.txt"}, {{"notes.txt", "notes.TXT"}},
                 {Outcome::Renamed}, true},
        PlanCase{"case_blind_other_file", {"a.txt", "B.TXT"}, {{"a.txt", "b.txt"}},
                 {Outcome::Taken}, true},
        PlanCase{"case_blind_two_spellings", {"a", "b"}, {{"a", "X"}, {"b", "x"}},
                 {Outcome::Renamed, Outcome::Duplicate}, true},
        PlanCase{"case_blind_accents", {"a", "\xC3\x89t\xC3\xA9"}, {{"a", "\xC3\xA9t\xC3\xA9"}},
                 {Outcome::Taken}, true},
        PlanCase{"case_sensitive_other_case_is_free", {"a.txt", "B.TXT"}, {{"a.txt", "b.txt"}},
                 {Outcome::Renamed}}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.label); });

class PlanRunTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
  PlainFolder folder_;
};

// The run does what the plan says on a steady folder, records what the disk said where the
// folder changed since, and reports every file it left as it was.
TEST_F(PlanRunTest, RecordsWhatBecameOfEachFileAndReportsTheOthers) {
  // "gone" is never created, so the plan's fifth name is missing on disk from the start.
  for (const char* name : {"a", "b", "c", "d", "x"}) folder_.create(name);
  const Folder folder(folder_.path());
  const NewNameRule rule =
      Table({{"a", "x"}, {"b", "y"}, {"c", "y"}, {"d", "d"}, {"gone", "z"}});
  const Names names{"a", "b", "c", "d", "gone"};
  // Read takes the folder's actual listing: x exists, so a->x is Taken; c->y repeats b's new name,
  // so c is Duplicate; d->d is Unchanged; "gone" is Gone.
  const RenamePlan preview = RenamePlan::Make(names, rule, FolderSnapshot::Read(folder));
  EXPECT_EQ(Outcomes(preview), (QList<Outcome>{Outcome::Taken, Outcome::Renamed, Outcome::Duplicate,
                                               Outcome::Unchanged, Outcome::Gone}));

  // This plan is built from Limits instead of a listing, yet after Run it holds the same outcomes
  // as the preview. So Taken and Gone are recorded from what the disk answered during the run.
  RenamePlan run = RenamePlan::Make(names, rule, FolderSnapshot::Limits(folder));
  run.Run(folder);
  EXPECT_EQ(Outcomes(run), (QList<Outcome>{Outcome::Taken, Outcome::Renamed, Outcome::Duplicate,
                                           Outcome::Unchanged, Outcome::Gone}));
  // Only b moved, to y; a stayed because x was there, c lost y to b, d kept its name, and x was
  // left alone.
  EXPECT_EQ(folder_.names(), (Names{"a", "c", "d", "x", "y"}));
  EXPECT_EQ(folder_.contents("y"), "b");
  // Taken, Duplicate and Gone count as failures; Unchanged is neither renamed nor failed.
  EXPECT_EQ(run.RenamedCount(), 1);
  EXPECT_EQ(run.FailureCount(), 3);

  const QString path = QFile::decodeName(folder_.path());
  // Renamed b and Unchanged d never appear. With the second argument true, the Taken and Duplicate
  // lines lose their reasons, but the Gone line keeps "(no longer there)".
  EXPECT_EQ(run.ReportLines(folder_.path(), false),
            (QStringList{path + "/a -> " + path + "/x (already exists)",
                         path + "/c -> " + path + "/y (two files would get this name)",
                         path + "/gone -> " + path + "/z (no longer there)"}));
  EXPECT_EQ(run.ReportLines(folder_.path(), true),
            (QStringList{path + "/a -> " + path + "/x", path + "/c -> " + path + "/y",
                         path + "/gone -> " + path + "/z (no longer there)"}));
}

TEST_F(PlanRunTest, AStoppedRunLeavesTheRestUntouchedAndSaysSo) {
  for (const char* name : {"a", "b", "c", "d"}) folder_.create(name);
  const Folder folder(folder_.path());
  RenamePlan plan = RenamePlan::Make({"a", "b", "c", "d"}, CaseRule(true),
                                     FolderSnapshot::Limits(folder));
  // The callback is consulted with the number of files done so far. At 0 and 1 it answers true, so
  // a and b become A and B; at 2 it answers false, and c and d stay NotRun with their names
  // unchanged.
  plan.Run(folder, [](qsizetype done) { return done < 2; });
  EXPECT_EQ(Outcomes(plan), (QList<Outcome>{Outcome::Renamed, Outcome::Renamed, Outcome::NotRun,
                                            Outcome::NotRun}));
  EXPECT_EQ(folder_.names(), (Names{"A", "B", "c", "d"}));
}

}  // namespace
}  // namespace velloran
