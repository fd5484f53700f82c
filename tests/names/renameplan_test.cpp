// The plan of a batch: what it says will become of each file.
#include "names/renameplan.h"

#include "names/names.h"
#include "tests/support/plans.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using testing::Names;
using testing::Outcomes;
using testing::Table;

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
  const RenamePlan plan =
      RenamePlan::Make(names, Table(c.renames), FolderSnapshot::Of(c.onDisk, c.caseBlind, 255));
  EXPECT_EQ(Outcomes(plan), c.expected);
}

const QByteArray kLongest(255, 'n');

INSTANTIATE_TEST_SUITE_P(
    Batches, PlanTest,
    ::testing::Values(
        PlanCase{"free_names",
                 {"a", "b"},
                 {{"a", "x"}, {"b", "y"}},
                 {Outcome::Renamed, Outcome::Renamed}},
        PlanCase{"taken_on_disk",
                 {"a", "b", "x"},
                 {{"a", "x"}, {"b", "y"}},
                 {Outcome::Taken, Outcome::Renamed}},
        PlanCase{"two_files_one_name",
                 {"a", "b"},
                 {{"a", "x"}, {"b", "x"}},
                 {Outcome::Renamed, Outcome::Duplicate}},
        // A name another file of the batch gives up is free, wherever that file is listed.
        PlanCase{"freed_earlier",
                 {"a", "b"},
                 {{"b", "c"}, {"a", "b"}},
                 {Outcome::Renamed, Outcome::Renamed}},
        PlanCase{"freed_later",
                 {"a", "b"},
                 {{"a", "b"}, {"b", "c"}},
                 {Outcome::Renamed, Outcome::Renamed}},
        PlanCase{"unchanged",
                 {"a", "b"},
                 {{"a", "a"}, {"b", "c"}},
                 {Outcome::Unchanged, Outcome::Renamed}},
        PlanCase{"hidden_files_and_folders_count",
                 {"a", ".y", ".x", "sub"},
                 {{".y", ".x"}, {"a", "sub"}},
                 {Outcome::Taken, Outcome::Taken}},
        // A file that would become hidden is left as it is; a hidden one may stay hidden.
        PlanCase{"would_become_hidden",
                 {"IMG_.jpg", "a", ".b"},
                 {{"IMG_.jpg", ".jpg"}, {"a", ".a"}, {".b", ".c"}},
                 {Outcome::WouldHide, Outcome::WouldHide, Outcome::Renamed}},
        PlanCase{"not_one_plain_name",
                 {"a", "b", "c", "d"},
                 {{"a", "sub/a"}, {"b", ".."}, {"c", ""}, {"d", "line\nbreak"}},
                 {Outcome::InvalidName, Outcome::InvalidName, Outcome::InvalidName,
                  Outcome::InvalidName}},
        PlanCase{"a_control_character_the_name_had",
                 {"line\nbreak"},
                 {{"line\nbreak", "LINE\nBREAK"}},
                 {Outcome::Renamed}},
        PlanCase{"too_long",
                 {"a", "b"},
                 {{"a", kLongest}, {"b", kLongest + "x"}},
                 {Outcome::Renamed, Outcome::TooLong}},
        // A case-blind folder: another spelling of the file's own name is the file itself,
        // another file's is taken, and two spellings of one new name collide.
        PlanCase{"case_blind_own_name",
                 {"notes.txt"},
                 {{"notes.txt", "notes.TXT"}},
                 {Outcome::Renamed},
                 true},
        PlanCase{"case_blind_other_file",
                 {"a.txt", "B.TXT"},
                 {{"a.txt", "b.txt"}},
                 {Outcome::Taken},
                 true},
        PlanCase{"case_blind_two_spellings",
                 {"a", "b"},
                 {{"a", "X"}, {"b", "x"}},
                 {Outcome::Renamed, Outcome::Duplicate},
                 true},
        PlanCase{"case_blind_accents",
                 {"a", "\xC3\x89t\xC3\xA9"},
                 {{"a", "\xC3\xA9t\xC3\xA9"}},
                 {Outcome::Taken},
                 true},
        PlanCase{"case_sensitive_other_case_is_free",
                 {"a.txt", "B.TXT"},
                 {{"a.txt", "b.txt"}},
                 {Outcome::Renamed}}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace velloran
