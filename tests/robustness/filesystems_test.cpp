// Each of the four actions through the real main window on every file system a user renames on,
// each made and mounted by the test: a change of case, names taken by another file (in another
// spelling too), and every file afterwards under its old name or its new one with its contents.
// A file system that cannot be mounted here is skipped with the reason.
#include "tests/support/window.h"

#include "names/names.h"
#include "tests/support/mounts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <algorithm>
#include <iterator>
#include <memory>

namespace velloran::testing {
namespace {

struct Mounted {
  FileSystemKind kind;
  bool caseBlind;
  // lowntfs-3g with ignore_case lists every name in lower case, so that is what the window
  // shows and works from; ntfs-3g shows what is stored.
  bool listsInLowerCase;
};

void PrintTo(const Mounted& mounted, std::ostream* out) { *out << KindName(mounted.kind); }

// What a folder must hold after a run: each name with the file it came from.
using Outcome = QList<std::pair<QByteArray, QByteArray>>;

struct Scenario {
  const char* label;
  const char* item;
  Names files;
  Names selected;  // in any case
  std::function<void(QWidget*)> fill;
  const char* actionButton;
  Outcome caseSensitive;
  Outcome caseBlind;
  Outcome listedInLowerCase;  // when it differs from caseBlind
  // The report's lines, names only: "old -> new", and the reason unless the extension action
  // lists a taken name.
  Names conflictsCaseSensitive;
  Names conflictsCaseBlind;
};

const Scenario kScenarios[] = {
    {"rename by number",
     "SimpleRenamebyNameand1",
     {"a.txt", "b.jpg", "c.txt", "X1.txt"},
     {"a.txt", "b.jpg", "c.txt"},
     [](QWidget* dialog) {
       Find<QLineEdit>(dialog, "edname")->setText("x");
       Find<QLineEdit>(dialog, "ednumber")->setText("1");
       Find<QCheckBox>(dialog, "ckleading")->setChecked(false);
     },
     "btnrename",
     {{"x1.txt", "a.txt"}, {"x2.jpg", "b.jpg"}, {"x3.txt", "c.txt"}, {"X1.txt", "X1.txt"}},
     {{"a.txt", "a.txt"}, {"x2.jpg", "b.jpg"}, {"x3.txt", "c.txt"}, {"X1.txt", "X1.txt"}},
     {},
     {},
     {"a.txt -> x1.txt (already exists)"}},
    {"search and replace",
     "SearchandReplaceinSelectedFilenames1",
     {"img_001.JPG", "photo_img.jpg", "IMG_002.jpg"},
     {"img_001.JPG", "photo_img.jpg", "IMG_002.jpg"},
     [](QWidget* dialog) {
       Find<QLineEdit>(dialog, "edsearchname")->setText("img");
       Find<QLineEdit>(dialog, "edreplacename")->setText("IMG");
     },
     "btnrename",
     {{"IMG_001.JPG", "img_001.JPG"},
      {"photo_IMG.jpg", "photo_img.jpg"},
      {"IMG_002.jpg", "IMG_002.jpg"}},
     {{"IMG_001.JPG", "img_001.JPG"},
      {"photo_IMG.jpg", "photo_img.jpg"},
      {"IMG_002.jpg", "IMG_002.jpg"}},
     {{"IMG_001.jpg", "img_001.JPG"},
      {"photo_IMG.jpg", "photo_img.jpg"},
      {"IMG_002.jpg", "IMG_002.jpg"}},
     {},
     {}},
    {"change case to upper",
     "ChangeCaseofSelectedFiles1",
     {"Report.txt", "DSC0001.JPG", "notes.md"},
     {"Report.txt", "DSC0001.JPG", "notes.md"},
     [](QWidget* dialog) { Find<QRadioButton>(dialog, "rbuppercase")->setChecked(true); },
     "btnok",
     {{"REPORT.TXT", "Report.txt"}, {"DSC0001.JPG", "DSC0001.JPG"}, {"NOTES.MD", "notes.md"}},
     {{"REPORT.TXT", "Report.txt"}, {"DSC0001.JPG", "DSC0001.JPG"}, {"NOTES.MD", "notes.md"}},
     {},
     {},
     {}},
    {"change case to lower",
     "ChangeCaseofSelectedFiles1",
     {"Report.txt", "DSC0001.JPG"},
     {"Report.txt", "DSC0001.JPG"},
     [](QWidget* dialog) { Find<QRadioButton>(dialog, "rblowercase")->setChecked(true); },
     "btnok",
     {{"report.txt", "Report.txt"}, {"dsc0001.jpg", "DSC0001.JPG"}},
     {{"report.txt", "Report.txt"}, {"dsc0001.jpg", "DSC0001.JPG"}},
     // The window already shows both in lower case: nothing to change.
     {{"Report.txt", "Report.txt"}, {"DSC0001.JPG", "DSC0001.JPG"}},
     {},
     {}},
    {"extension, the file's own name in another case",
     "RenameFileExtensions1",
     {"notes.txt", "readme"},
     {"notes.txt", "readme"},
     [](QWidget* dialog) { Find<QLineEdit>(dialog, "edname")->setText(".TXT"); },
     "btnrename",
     {{"notes.TXT", "notes.txt"}, {"readme.TXT", "readme"}},
     {{"notes.TXT", "notes.txt"}, {"readme.TXT", "readme"}},
     {},
     {},
     {}},
    {"extension, names taken",
     "RenameFileExtensions1",
     {"a.jpg", "a.png", "b.jpg", "B.GIF"},
     {"a.jpg", "a.png", "b.jpg"},
     [](QWidget* dialog) { Find<QLineEdit>(dialog, "edname")->setText(".gif"); },
     "btnrename",
     {{"a.gif", "a.jpg"}, {"a.png", "a.png"}, {"b.gif", "b.jpg"}, {"B.GIF", "B.GIF"}},
     {{"a.gif", "a.jpg"}, {"a.png", "a.png"}, {"b.jpg", "b.jpg"}, {"B.GIF", "B.GIF"}},
     {},
     {"a.png -> a.gif"},
     {"a.png -> a.gif", "b.jpg -> b.gif"}},
};

class FileSystemWindowTest : public WindowTest, public ::testing::WithParamInterface<Mounted> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    mount_ = std::make_unique<ScratchMount>(GetParam().kind, folder_.path());
    if (!mount_->mounted()) GTEST_SKIP() << mount_->whyNot().constData();
  }
  void TearDown() override {
    form_.reset();
    mount_.reset();
  }

  void select(const Names& names) {
    Names wanted;
    for (const QByteArray& name : names) wanted << LowerCase(name);
    for (int i = 0; i < files().count(); ++i)
      files().setSelected(i, wanted.contains(LowerCase(files().Items(i))));
  }

  std::unique_ptr<ScratchMount> mount_;
};

// Every scenario in a folder of its own on one mount; what they left is read once all have
// run (through ntfs-3g where lowntfs-3g would show every name in lower case).
TEST_P(FileSystemWindowTest, EveryActionRenamesWhatItMayAndKeepsEveryFile) {
  const Mounted& mounted = GetParam();
  QList<Names> conflictsSeen;
  for (size_t k = 0; k < std::size(kScenarios); ++k) {
    const Scenario& scenario = kScenarios[k];
    const QByteArray folder = mount_->path() + "/" + QByteArray::number(static_cast<int>(k));
    ASSERT_EQ(mkdir(folder.constData(), 0755), 0) << scenario.label;
    for (const QByteArray& name : scenario.files) {
      const int fd = ::open((folder + '/' + name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      ASSERT_GE(fd, 0) << scenario.label << ": " << name.constData();
      const QByteArray contents = "contents of " + name;
      ASSERT_EQ(write(fd, contents.constData(), contents.size()), contents.size());
      close(fd);
    }
    open(folder);
    select(scenario.selected);
    ASSERT_EQ(files().GetSelCount(), scenario.selected.size()) << scenario.label;
    runAction(scenario.item, [&](QWidget* dialog) {
      scenario.fill(dialog);
      Click(dialog, scenario.actionButton);
    });
    Names conflicts;
    const QString prefix = QFile::decodeName(folder) + '/';
    for (QString line : report_.lines) conflicts << line.remove(prefix).toUtf8();
    conflictsSeen << conflicts;
    form_.reset();  // nothing of the mount stays open
  }

  if (mounted.listsInLowerCase) {
    ASSERT_TRUE(mount_->remountAs(FileSystemKind::Ntfs3g)) << mount_->whyNot().constData();
  }
  for (size_t k = 0; k < std::size(kScenarios); ++k) {
    const Scenario& scenario = kScenarios[k];
    const Outcome& outcome = !mounted.caseBlind ? scenario.caseSensitive
                             : mounted.listsInLowerCase && !scenario.listedInLowerCase.isEmpty()
                                 ? scenario.listedInLowerCase
                                 : scenario.caseBlind;
    Names expected;
    for (const auto& [name, from] : outcome) expected << name + ": contents of " + from;
    std::sort(expected.begin(), expected.end());
    const QByteArray folder = mount_->path() + "/" + QByteArray::number(static_cast<int>(k));
    const QMap<QByteArray, QByteArray> found = Snapshot(folder);
    Names held;
    for (auto entry = found.cbegin(); entry != found.cend(); ++entry)
      held << entry.key() + ": " + entry.value();
    EXPECT_EQ(held, expected) << scenario.label;
    EXPECT_EQ(conflictsSeen[static_cast<qsizetype>(k)],
              mounted.caseBlind ? scenario.conflictsCaseBlind : scenario.conflictsCaseSensitive)
        << scenario.label;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mounted, FileSystemWindowTest,
    ::testing::Values(Mounted{FileSystemKind::Tmpfs, false, false},
                      Mounted{FileSystemKind::Ext4, false, false},
                      Mounted{FileSystemKind::KernelVfat, true, false},
                      Mounted{FileSystemKind::ExfatFuse, true, false},
                      Mounted{FileSystemKind::FatFuse, true, false},
                      Mounted{FileSystemKind::Ntfs3g, false, false},
                      Mounted{FileSystemKind::LowNtfs3gIgnoreCase, true, true}),
    [](const ::testing::TestParamInfo<Mounted>& info) { return KindTestName(info.param.kind); });

}  // namespace
}  // namespace velloran::testing
