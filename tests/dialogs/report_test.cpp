// The report's lines for the files a run left as they were, in both styles.
#include "dialogs/report.h"

#include "tests/support/plans.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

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

}  // namespace
}  // namespace velloran
