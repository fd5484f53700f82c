// What the user is told before and after a run: the preview marks every file that will not be
// renamed, and once the run is over a window lists every selected file left as it was, in the
// same words. Each case goes through the real window, from the folder's files to the disk.
#include "tests/support/window.h"

#include "dialogs/preview.h"
#include "dialogs/report.h"

#include <unistd.h>
#include <QBrush>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace velloran::testing {
namespace {

// One row of the preview: its names, and its mark: "" for a rename, "grey" for a name that does
// not change, else the reason its red row gives.
struct Row {
  QByteArray oldName, newName;
  QString mark;
  bool operator==(const Row&) const = default;
};

void PrintTo(const Row& row, std::ostream* out) {
  *out << '{' << row.oldName.toStdString() << " -> " << row.newName.toStdString() << ", "
       << row.mark.toStdString() << '}';
}

QList<Row> PreviewMarks(QWidget* dialog) {
  QList<Row> rows;
  auto* grid = Find<QTableView>(dialog, "lvpreview");
  const auto* preview = qobject_cast<const PreviewModel*>(grid->model());
  if (preview == nullptr) return rows;
  for (int row = 0; row < preview->rowCount(); ++row) {
    const QModelIndex index = preview->index(row, 1);
    const QString tooltip = index.data(Qt::ToolTipRole).toString();
    const QVariant brush = index.data(Qt::ForegroundRole);
    QString mark = tooltip;
    if (brush.isValid()) {
      const QColor color = brush.value<QBrush>().color();
      if (color.red() > 150 && color.green() < 50) {
        if (tooltip.isEmpty()) mark = "red without a reason";
      } else {
        mark = tooltip.isEmpty() ? "grey" : "grey with a reason";
      }
    } else if (!tooltip.isEmpty()) {
      mark = "a reason without red";
    }
    rows.append({preview->oldName(row), preview->newName(row), mark});
  }
  return rows;
}

const QByteArray kLong(250, 'l');
const QByteArray kLonger(251, 'l');

struct ReportCase {
  const char* label;
  Names files;  // made, listed and all selected
  const char* item;
  std::function<void(QWidget*)> fill;
  // Done to the folder after the preview, before the action button is pressed.
  std::function<void(TestFolder&)> between;
  QList<Row> preview;  // empty for the action that has no preview
  Names after;
  const char* caption;  // of the report window, or nullptr for none
  QStringList report;   // "%1" stands for the folder
};

const char* const kFailures = "Some files could not be renamed";

void SetText(QWidget* dialog, const char* field, const QByteArray& text) {
  Find<QLineEdit>(dialog, field)->setText(QString::fromUtf8(text));
}

const ReportCase kCases[] = {
    // "Trip 2.jpg" is renamed away first, so p2.jpg can have its name.
    {"number_into_a_name_the_batch_frees",
     {"p1.jpg", "p2.jpg", "p3.jpg", "Trip 2.jpg"},
     "SimpleRenamebyNameand1",
     [](QWidget* d) { SetText(d, "edname", "Trip "); },
     nullptr,
     {{"p1.jpg", "Trip 1.jpg", ""},
      {"p2.jpg", "Trip 2.jpg", ""},
      {"p3.jpg", "Trip 3.jpg", ""},
      {"Trip 2.jpg", "Trip 4.jpg", ""}},
     {"Trip 1.jpg", "Trip 2.jpg", "Trip 3.jpg", "Trip 4.jpg"},
     nullptr,
     {}},
    // b1.txt keeps its name, so a1.txt cannot have it.
    {"replace_into_a_name_kept",
     {"a1.txt", "b1.txt"},
     "SearchandReplaceinSelectedFilenames1",
     [](QWidget* d) {
       SetText(d, "edsearchname", "a");
       SetText(d, "edreplacename", "b");
     },
     nullptr,
     {{"a1.txt", "b1.txt", "already exists"}, {"b1.txt", "b1.txt", "grey"}},
     {"a1.txt", "b1.txt"},
     kFailures,
     {"%1/a1.txt -> %1/b1.txt (already exists)"}},
    {"two_files_one_new_name",
     {"IMG_1.jpg", "img_1.jpg", "x.jpg"},
     "SearchandReplaceinSelectedFilenames1",
     [](QWidget* d) {
       SetText(d, "edsearchname", "img");
       SetText(d, "edreplacename", "Day");
     },
     nullptr,
     {{"IMG_1.jpg", "Day_1.jpg", ""},
      {"img_1.jpg", "Day_1.jpg", "two files would get this name"},
      {"x.jpg", "x.jpg", "grey"}},
     {"Day_1.jpg", "img_1.jpg", "x.jpg"},
     kFailures,
     {"%1/img_1.jpg -> %1/Day_1.jpg (two files would get this name)"}},
    // Replacing "IMG_" with nothing on "IMG_.jpg" would hide the file from the list.
    {"a_name_that_would_hide_the_file",
     {"IMG_.jpg", "IMG_0001.jpg"},
     "SearchandReplaceinSelectedFilenames1",
     [](QWidget* d) {
       SetText(d, "edsearchname", "IMG_");
       SetText(d, "edreplacename", "");
     },
     nullptr,
     {{"IMG_.jpg", ".jpg", "would become a hidden file"}, {"IMG_0001.jpg", "0001.jpg", ""}},
     {"0001.jpg", "IMG_.jpg"},
     kFailures,
     {"%1/IMG_.jpg -> %1/.jpg (would become a hidden file)"}},
    {"pasted_names_that_cannot_be",
     {"a_b.txt", "c_d.txt", "e.txt"},
     "SearchandReplaceinSelectedFilenames1",
     [](QWidget* d) {
       SetText(d, "edsearchname", "_");
       SetText(d, "edreplacename", "/");
     },
     nullptr,
     {{"a_b.txt", "a/b.txt", "not a valid file name"},
      {"c_d.txt", "c/d.txt", "not a valid file name"},
      {"e.txt", "e.txt", "grey"}},
     {"a_b.txt", "c_d.txt", "e.txt"},
     kFailures,
     {"%1/a_b.txt -> %1/a/b.txt (not a valid file name)",
      "%1/c_d.txt -> %1/c/d.txt (not a valid file name)"}},
    {"a_pasted_line_break",
     {"a.txt"},
     "SimpleRenamebyNameand1",
     [](QWidget* d) { SetText(d, "edname", "Trip\n"); },
     nullptr,
     {{"a.txt", "Trip\n1.txt", "not a valid file name"}},
     {"a.txt"},
     kFailures,
     {"%1/a.txt -> %1/Trip\n1.txt (not a valid file name)"}},
    {"a_name_grown_too_long",
     {kLong + ".txt", "small.txt"},
     "SearchandReplaceinSelectedFilenames1",
     [](QWidget* d) {
       SetText(d, "edsearchname", "l");
       SetText(d, "edreplacename", "LL");
     },
     nullptr,
     {{kLong + ".txt", QByteArray(500, 'L') + ".txt", "name too long"},
      {"small.txt", "smaLLLL.txt", ""}},
     {kLong + ".txt", "smaLLLL.txt"},
     kFailures,
     {"%1/" + QString::fromLatin1(kLong) + ".txt -> %1/" + QString(500, u'L') +
      ".txt (name too long)"}},
    {"a_file_deleted_between_preview_and_run",
     {"a.txt", "b.txt", "c.txt"},
     "SimpleRenamebyNameand1",
     [](QWidget* d) { SetText(d, "edname", "n"); },
     [](TestFolder& folder) { ASSERT_EQ(unlink(folder.pathOf("b.txt").constData()), 0); },
     {{"a.txt", "n1.txt", ""}, {"b.txt", "n2.txt", ""}, {"c.txt", "n3.txt", ""}},
     {"n1.txt", "n3.txt"},
     kFailures,
     {"%1/b.txt -> %1/n2.txt (no longer there)"}},
    {"a_name_taken_between_preview_and_run",
     {"a.txt", "b.txt"},
     "SimpleRenamebyNameand1",
     [](QWidget* d) { SetText(d, "edname", "n"); },
     [](TestFolder& folder) { folder.create("n2.txt", "came in between"); },
     {{"a.txt", "n1.txt", ""}, {"b.txt", "n2.txt", ""}},
     {"b.txt", "n1.txt", "n2.txt"},
     kFailures,
     {"%1/b.txt -> %1/n2.txt (already exists)"}},
    // The extension action keeps its own window and its plain lines for taken names; only the
    // other failures carry a reason.
    {"extension_taken_and_too_long",
     {"a.jpg", "a.png", kLonger + ".c"},
     "RenameFileExtensions1",
     [](QWidget* d) { SetText(d, "edname", ".jpeg"); },
     nullptr,
     {{"a.jpg", "a.jpeg", ""},
      {"a.png", "a.jpeg", "two files would get this name"},
      {kLonger + ".c", kLonger + ".jpeg", "name too long"}},
     {"a.jpeg", "a.png", kLonger + ".c"},
     "Some file extensions could not be renamed",
     {"%1/a.png -> %1/a.jpeg", "%1/" + QString::fromLatin1(kLonger) + ".c -> %1/" +
                                   QString::fromLatin1(kLonger) + ".jpeg (name too long)"}},
    {"extension_already_there_changes_nothing",
     {"a.txt", "b.md"},
     "RenameFileExtensions1",
     [](QWidget* d) { SetText(d, "edname", ".txt"); },
     nullptr,
     {{"a.txt", "a.txt", "grey"}, {"b.md", "b.txt", ""}},
     {"a.txt", "b.txt"},
     nullptr,
     {}},
    {"case_change_of_two_names_that_differ_in_case",
     {"a.txt", "A.txt", "b.txt"},
     "ChangeCaseofSelectedFiles1",
     [](QWidget* d) { Find<QRadioButton>(d, "rbuppercase")->setChecked(true); },
     nullptr,
     {},
     {"A.TXT", "B.TXT", "a.txt"},
     kFailures,
     {"%1/a.txt -> %1/A.TXT (two files would get this name)"}},
    {"nothing_to_report",
     {"a.txt", "b.txt"},
     "SimpleRenamebyNameand1",
     [](QWidget* d) { SetText(d, "edname", "n"); },
     nullptr,
     {{"a.txt", "n1.txt", ""}, {"b.txt", "n2.txt", ""}},
     {"n1.txt", "n2.txt"},
     nullptr,
     {}},
};

class ReportTest : public WindowTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportTest, PreviewMarksFilesOnDiskAndReportAgree) {
  const ReportCase& c = GetParam();
  for (const QByteArray& name : c.files) folder_.create(name);
  open();
  selectAll();
  QList<Row> preview;
  runAction(c.item, [&](QWidget* dialog) {
    c.fill(dialog);
    if (auto* button = Find<QPushButton>(dialog, "btnpreview")) {
      QTest::mouseClick(button, Qt::LeftButton);
      preview = PreviewMarks(dialog);
    }
    if (c.between) c.between(folder_);
    Click(dialog, c.item == QByteArray("ChangeCaseofSelectedFiles1") ? "btnok" : "btnrename");
  });
  EXPECT_EQ(preview, c.preview);
  EXPECT_EQ(folder_.names(), c.after);
  EXPECT_EQ(report_.shown, c.caption != nullptr);
  if (c.caption != nullptr) {
    EXPECT_EQ(report_.caption, c.caption);
  }
  QStringList expected;
  for (const QString& line : c.report) expected << line.arg(QFile::decodeName(folder_.path()));
  EXPECT_EQ(report_.lines, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReportCase>& info) {
                           return std::string(info.param.label);
                         });

// The preview follows the fields while the user types, and marks what the new values do.
TEST_F(WindowTest, ThePreviewFollowsEveryInputOnceShown) {
  for (const char* name : {"a.txt", "b.txt", "x1.txt"}) folder_.create(name);
  open();
  files().setSelected(0, true);
  files().setSelected(1, true);
  QList<QList<Row>> seen;
  runAction("SimpleRenamebyNameand1", [&](QWidget* dialog) {
    auto* name = Find<QLineEdit>(dialog, "edname");
    name->clear();
    QTest::keyClicks(name, "y");
    seen << PreviewMarks(dialog);  // nothing shown before the first "Preview"
    Click(dialog, "btnpreview");
    seen << PreviewMarks(dialog);
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClicks(name, "x");
    seen << PreviewMarks(dialog);
    Click(dialog, "btnclose");
  });
  ASSERT_EQ(seen.size(), 3);
  EXPECT_TRUE(seen[0].isEmpty());
  EXPECT_EQ(seen[1], (QList<Row>{{"a.txt", "y1.txt", ""}, {"b.txt", "y2.txt", ""}}));
  EXPECT_EQ(seen[2], (QList<Row>{{"a.txt", "x1.txt", "already exists"}, {"b.txt", "x2.txt", ""}}));
  EXPECT_EQ(folder_.names(), (Names{"a.txt", "b.txt", "x1.txt"}));
}

}  // namespace
}  // namespace velloran::testing
