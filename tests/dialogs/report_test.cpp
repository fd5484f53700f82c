// The report's lines for the files a run left as they were, in both styles, and for a run its
// volume ended.
#include "dialogs/report.h"

#include "tests/support/plans.h"

#include <gtest/gtest.h>

#include <functional>

namespace velloran {
namespace {

using testing::Names;
using testing::Table;

TEST(Report, ListsEveryFileTheRunLeftAsItWasWithItsReason) {
  RenamePlan run = RenamePlan::Make(
      {"a", "b", "c", "d", "gone"},
      Table({{"a", "x"}, {"b", "y"}, {"c", "y"}, {"d", "d"}, {"gone", "z"}}), FolderSnapshot());
  run.Record(0, Outcome::Taken);
  run.Record(2, Outcome::Duplicate);
  run.Record(4, Outcome::Gone);
  const QString path = QStringLiteral("/photos");
  EXPECT_EQ(ReportLines(run, "/photos", ReportStyle::Failures),
            (QStringList{path + "/a -> " + path + "/x (already exists)",
                         path + "/c -> " + path + "/y (two files would get this name)",
                         path + "/gone -> " + path + "/z (no longer there)"}));
  EXPECT_EQ(ReportLines(run, "/photos", ReportStyle::Conflicts),
            (QStringList{path + "/a -> " + path + "/x", path + "/c -> " + path + "/y",
                         path + "/gone -> " + path + "/z (no longer there)"}));
}

// What a run recorded of its files, and the lines the report shows for it.
struct ReportCase {
  const char* label;
  Names names;  // each renamed to its name with "new-" in front
  std::function<void(RenamePlan&)> record;
  QStringList lines;  // "%1" stands for the folder
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.label; }

class ReportLinesTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportLinesTest, SaysWhatBecameOfEveryFileInFull) {
  const ReportCase& c = GetParam();
  QList<std::pair<QByteArray, QByteArray>> renames;
  for (const QByteArray& name : c.names) renames.append({name, "new-" + name});
  RenamePlan run = RenamePlan::Make(c.names, Table(renames), FolderSnapshot());
  c.record(run);
  QStringList expected;
  for (const QString& line : c.lines) expected << line.arg(QStringLiteral("/media/card/DCIM"));
  EXPECT_EQ(ReportLines(run, "/media/card/DCIM", ReportStyle::Failures), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ReportLinesTest,
    ::testing::Values(
        ReportCase{"reasons_of_the_disk",
                   {"a", "b", "c"},
                   [](RenamePlan& run) {
                     run.Record(0, Outcome::DiskFull);
                     run.Record(1, Outcome::ReadOnly);
                     run.Record(2, Outcome::NotAllowed);
                   },
                   {"%1/a -> %1/new-a (the disk is full)",
                    "%1/b -> %1/new-b (the disk is read-only)", "%1/c -> %1/new-c (not allowed)"}},
        // A file kept aside says where it is and why it is not back under its old name.
        ReportCase{"kept_aside_with_the_real_cause",
                   {"img.dat", "b.dat"},
                   [](RenamePlan& run) {
                     run.RecordKeptAside(0, "img.dat.velloran-d14979", Outcome::ReadOnly);
                     run.RecordKeptAside(1, "b.dat.velloran-00aa11");
                   },
                   {"%1/img.dat -> %1/new-img.dat (kept as img.dat.velloran-d14979: the disk is "
                    "read-only)",
                    "%1/b.dat -> %1/new-b.dat (kept as b.dat.velloran-00aa11: its name was "
                    "taken meanwhile)"}},
        // Every name a rename made and could not remove is named.
        ReportCase{"names_left_behind",
                   {"img.dat", "p.dat"},
                   [](RenamePlan& run) {
                     run.RecordKeptAside(0, "img.dat.velloran-d14979", Outcome::ReadOnly);
                     run.RecordLeftBehind(0, {"IMG.DAT"});
                     run.Record(1, Outcome::ReadOnly);
                     run.RecordLeftBehind(1, {"new-p.dat"});
                   },
                   {"%1/img.dat -> %1/new-img.dat (kept as img.dat.velloran-d14979: the disk is "
                    "read-only; IMG.DAT was made and could not be removed)",
                    "%1/p.dat -> %1/new-p.dat (the disk is read-only; new-p.dat was made and "
                    "could not be removed)"}},
        // A volume that went away ends the run in one line, however many files were left.
        ReportCase{"volume_gone",
                   {"a", "b", "c", "d"},
                   [](RenamePlan& run) {
                     run.Record(1, Outcome::NotRun);
                     run.Record(2, Outcome::NotRun);
                     run.Record(3, Outcome::NotRun);
                     run.RecordRunEndedBy(Outcome::VolumeGone);
                   },
                   {"The volume holding %1 is no longer available: 3 files were not reached."}},
        ReportCase{"volume_read_only_one_file_left",
                   {"a", "b"},
                   [](RenamePlan& run) {
                     run.Record(1, Outcome::NotRun);
                     run.RecordRunEndedBy(Outcome::ReadOnly);
                   },
                   {"The volume holding %1 became read-only: 1 file was not reached."}},
        // The file that met the volume's end is named on its own only when its rename left
        // something to find.
        ReportCase{"volume_gone_in_a_change_of_case",
                   {"a", "b", "c"},
                   [](RenamePlan& run) {
                     run.RecordKeptAside(2, "c.velloran-123456", Outcome::VolumeGone);
                     run.RecordRunEndedBy(Outcome::VolumeGone);
                   },
                   {"%1/c -> %1/new-c (kept as c.velloran-123456: the volume is no longer "
                    "available)",
                    "The volume holding %1 is no longer available."}},
        ReportCase{"stopped",
                   {"a", "b", "c"},
                   [](RenamePlan& run) {
                     run.Record(1, Outcome::NotRun);
                     run.Record(2, Outcome::NotRun);
                   },
                   {"The run was stopped: 2 files were left as they were."}}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return info.param.label; });

}  // namespace
}  // namespace velloran
