// Renumbering in place, shifts, swaps and cycles through the real main window, in a plain
// temporary folder and on every file system a user renames on (each made and mounted by the
// test, skipped with the reason where it cannot be): what the preview marks, what the folder
// holds afterwards, file by file with its contents, what the report says, and the same after the
// undo. Among them the troubles a cycle can meet: another program taking the temporary name it
// is about to use, or taking its last name before the file set aside gets there, and "Cancel"
// in the middle of it.
#include "tests/support/window.h"

#include "dialogs/preview.h"
#include "dialogs/progress.h"
#include "tests/robustness/next_call.h"
#include "tests/robustness/watched_calls.h"
#include "tests/support/mounts.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <cstdarg>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

std::function<bool(const char* name)> beforeMove;
std::function<bool(const char* name)> afterLeaving;

namespace {

void Watch(std::function<bool(const char*)>& watch, const char* name) {
  if (watch && watch(name)) watch = {};
}

}  // namespace

// The no-replace rename has no wrapper of its own: it is a system call.
extern "C" long syscall(long number, ...) {
  va_list list;
  va_start(list, number);
  const SyscallArguments arguments = ReadSyscallArguments(list);
  va_end(list);
  const auto name = [&arguments](int i) {
    return reinterpret_cast<const char*>(arguments.values[i]);
  };
  if (number == SYS_renameat2) Watch(beforeMove, name(3));
  const long result = NextSyscall(number, arguments);
  if (number == SYS_renameat2 && result == 0) Watch(afterLeaving, name(1));
  return result;
}

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  static const auto call = Next<int(int, const char*, int, const char*, int)>("linkat");
  Watch(beforeMove, to);
  return call(fromFolder, from, toFolder, to, flags);
}

extern "C" int mknodat(int folder, const char* name, mode_t mode, dev_t device) {
  static const auto call = Next<int(int, const char*, mode_t, dev_t)>("mknodat");
  Watch(beforeMove, name);
  return call(folder, name, mode, device);
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  static const auto call = Next<int(int, const char*, int, const char*)>("renameat");
  const int result = call(fromFolder, from, toFolder, to);
  if (result == 0) Watch(afterLeaving, from);
  return result;
}

extern "C" int unlinkat(int folder, const char* name, int flags) {
  static const auto call = Next<int(int, const char*, int)>("unlinkat");
  const int result = call(folder, name, flags);
  if (result == 0) Watch(afterLeaving, name);
  return result;
}

namespace velloran::testing {
namespace {

// What another program does during a run.
enum class Trouble {
  None,
  TemporaryNameTaken,  // a file appears under the temporary name a cycle is about to use
  LastNameTaken,       // a file appears under 8.txt as soon as 8.txt's own file has left it
  CancelInTheCycle,    // "Cancel" once the cycle's first two files have been moved
};

constexpr char kOthers[] = "another program's";

struct Scenario {
  const char* label;
  Names files;     // each holding its own name
  Names selected;  // empty: all of them
  const char* item;
  std::function<void(QWidget*)> fill;  // the fields; "Preview" and the action button follow
  QStringList marks;                   // each row of the preview: "", "grey" or "red: reason"
  Names after;                         // "name: contents", sorted by name
  QStringList report;                  // paths without the folder
  Trouble trouble = Trouble::None;
  bool undoable = true;
  Names afterUndo = {};  // when not the files as they were made
};

std::function<void(QWidget*)> Numbering(const char* base, const char* start) {
  return [base, start](QWidget* dialog) {
    Find<QLineEdit>(dialog, "edname")->setText(QString::fromUtf8(base));
    Find<QLineEdit>(dialog, "ednumber")->setText(QString::fromLatin1(start));
    Find<QCheckBox>(dialog, "ckleading")->setChecked(false);
  };
}

const char* const kByNumber = "SimpleRenamebyNameand1";

const Names kCycle{"10.txt", "8.txt", "9.txt"};

const Scenario kScenarios[] = {
    {"shift up",
     {"f1.jpg", "f2.jpg", "f3.jpg", "f4.jpg", "f5.jpg"},
     {},
     kByNumber,
     Numbering("f", "2"),
     {"", "", "", "", ""},
     {"f2.jpg: f1.jpg", "f3.jpg: f2.jpg", "f4.jpg: f3.jpg", "f5.jpg: f4.jpg", "f6.jpg: f5.jpg"},
     {}},
    {"shift down",
     {"f2.jpg", "f3.jpg", "f4.jpg", "f5.jpg", "f6.jpg"},
     {},
     kByNumber,
     Numbering("f", "1"),
     {"", "", "", "", ""},
     {"f1.jpg: f2.jpg", "f2.jpg: f3.jpg", "f3.jpg: f4.jpg", "f4.jpg: f5.jpg", "f5.jpg: f6.jpg"},
     {}},
    {"swap",
     {"10.txt", "9.txt"},
     {},
     kByNumber,
     Numbering("", "9"),
     {"", ""},
     {"10.txt: 9.txt", "9.txt: 10.txt"},
     {}},
    {"three-file cycle",
     kCycle,
     {},
     kByNumber,
     Numbering("", "8"),
     {"", "", ""},
     {"10.txt: 9.txt", "8.txt: 10.txt", "9.txt: 8.txt"},
     {}},
    {"chain ending in a file outside the batch",
     {"f1.jpg", "f2.jpg", "f3.jpg", "f4.jpg"},
     {"f1.jpg", "f2.jpg", "f3.jpg"},
     kByNumber,
     Numbering("f", "2"),
     {"red: already exists", "red: already exists", "red: already exists"},
     {"f1.jpg: f1.jpg", "f2.jpg: f2.jpg", "f3.jpg: f3.jpg", "f4.jpg: f4.jpg"},
     {"f1.jpg -> f2.jpg (already exists)", "f2.jpg -> f3.jpg (already exists)",
      "f3.jpg -> f4.jpg (already exists)"},
     Trouble::None,
     false},
    {"photos joining a numbered one",
     {"IMG_0001.jpg", "IMG_0002.jpg", "IMG_0003.jpg", "IMG_0004.jpg", "Trip 3.jpg"},
     {},
     kByNumber,
     Numbering("Trip ", "1"),
     {"", "", "", "", ""},
     {"Trip 1.jpg: IMG_0001.jpg", "Trip 2.jpg: IMG_0002.jpg", "Trip 3.jpg: IMG_0003.jpg",
      "Trip 4.jpg: IMG_0004.jpg", "Trip 5.jpg: Trip 3.jpg"},
     {}},
    {"replace, a chain",
     {"v1.txt", "vv1.txt"},
     {},
     "SearchandReplaceinSelectedFilenames1",
     [](QWidget* dialog) {
       Find<QLineEdit>(dialog, "edsearchname")->setText("v");
       Find<QLineEdit>(dialog, "edreplacename")->setText("vv");
     },
     {"", ""},
     {"vv1.txt: v1.txt", "vvvv1.txt: vv1.txt"},
     {}},
    {"extension taken off, a chain",
     {"notes.txt", "notes.txt.bak"},
     {},
     "RenameFileExtensions1",
     [](QWidget* dialog) { Find<QLineEdit>(dialog, "edname")->setText(""); },
     {"", ""},
     {"notes: notes.txt", "notes.txt: notes.txt.bak"},
     {}},
    // A cycle where the folder finds names in any case, a plain swap elsewhere.
    {"swap in other cases",
     {"10.TXT", "9.txt"},
     {},
     kByNumber,
     Numbering("", "9"),
     {"", ""},
     {"10.txt: 9.txt", "9.TXT: 10.TXT"},
     {}},
    {"the temporary name taken meanwhile",
     kCycle,
     {},
     kByNumber,
     Numbering("", "8"),
     {"", "", ""},
     {"10.txt: 9.txt", "10.txt.velloran-XXXXXX: another program's", "8.txt: 10.txt",
      "9.txt: 8.txt"},
     {},
     Trouble::TemporaryNameTaken,
     true,
     {"10.txt: 10.txt", "10.txt.velloran-XXXXXX: another program's", "8.txt: 8.txt",
      "9.txt: 9.txt"}},
    // The file set aside can go neither to its new name nor back: it stays under the temporary
    // name, which the report gives, and the undo brings it back once its name is free again.
    {"the last name taken meanwhile",
     kCycle,
     {},
     kByNumber,
     Numbering("", "8"),
     {"", "", ""},
     {"10.txt: 9.txt", "10.txt.velloran-XXXXXX: 10.txt", "8.txt: another program's",
      "9.txt: 8.txt"},
     {"10.txt -> 8.txt (kept as 10.txt.velloran-XXXXXX: its name was taken meanwhile)"},
     Trouble::LastNameTaken},
    // A started cycle is rolled back as a unit: every file of it is as it was.
    {"Cancel in the middle of a cycle",
     kCycle,
     {},
     kByNumber,
     Numbering("", "8"),
     {"", "", ""},
     {"10.txt: 10.txt", "8.txt: 8.txt", "9.txt: 9.txt"},
     {"The run was stopped: 3 files were left as they were."},
     Trouble::CancelInTheCycle,
     false},
};

// Where a scenario runs: a plain temporary folder, or a file system mounted for the test.
struct Place {
  std::optional<FileSystemKind> kind;
};

void PrintTo(const Place& place, std::ostream* out) {
  *out << (place.kind ? KindName(*place.kind) : "temporary folder");
}

// The folder's files as "name: contents", in the order of their names' bytes, with the random
// tag of a temporary name written as XXXXXX.
Names Held(const QByteArray& folder) {
  static const QRegularExpression tag(QStringLiteral("\\.velloran-[0-9a-f]{6}$"));
  Names held;
  const QMap<QByteArray, QByteArray> found = Snapshot(folder);
  for (auto entry = found.cbegin(); entry != found.cend(); ++entry)
    held << QString::fromUtf8(entry.key()).replace(tag, ".velloran-XXXXXX").toUtf8() + ": " +
                entry.value();
  return held;
}

QStringList Relative(QStringList lines, const QByteArray& folder) {
  static const QRegularExpression tag(QStringLiteral("\\.velloran-[0-9a-f]{6}:"));
  const QString prefix = QFile::decodeName(folder) + '/';
  for (QString& line : lines) line.remove(prefix).replace(tag, ".velloran-XXXXXX:");
  return lines;
}

// What the preview shows of each row: its colour, and the reason it gives when pointed at.
QStringList Marks(QWidget* dialog) {
  QStringList marks;
  const auto* preview = qobject_cast<PreviewDialog*>(dialog);
  if (preview == nullptr) return marks;
  const PreviewModel& model = preview->preview();
  for (int row = 0; row < model.rowCount(); ++row) {
    const QModelIndex index = model.index(row, 1);
    const QVariant brush = model.data(index, Qt::ForegroundRole);
    QString mark;
    if (brush.isValid()) {
      const QColor color = brush.value<QBrush>().color();
      mark = color == QColor(200, 0, 0)       ? QStringLiteral("red")
             : color == QColor(128, 128, 128) ? QStringLiteral("grey")
                                              : color.name();
    }
    const QString reason = model.data(index, Qt::ToolTipRole).toString();
    if (!reason.isEmpty()) mark += ": " + reason;
    marks << mark;
  }
  return marks;
}

class ShiftTest : public WindowTest, public ::testing::WithParamInterface<Place> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (!GetParam().kind) {
      base_ = folder_.path();
      return;
    }
    mount_ = std::make_unique<ScratchMount>(*GetParam().kind, folder_.path());
    if (!mount_->mounted()) GTEST_SKIP() << mount_->whyNot().constData();
    base_ = mount_->path();
  }
  void TearDown() override {
    beforeMove = {};
    afterLeaving = {};
    form_.reset();
    mount_.reset();
  }

  // Arms what another program does during the run in folder.
  void arm(Trouble trouble, const QByteArray& folder) {
    const auto make = [folder](const char* name) {
      return TestFolder(folder).create(name, kOthers);
    };
    switch (trouble) {
      case Trouble::None:
        break;
      case Trouble::TemporaryNameTaken:
        beforeMove = [make](const char* name) {
          return std::strstr(name, ".velloran-") != nullptr && make(name);
        };
        break;
      case Trouble::LastNameTaken:
        afterLeaving = [make](const char* name) {
          return std::strcmp(name, "8.txt") == 0 && make(name);
        };
        break;
      case Trouble::CancelInTheCycle:
        clock_ = 0;
        // Each file takes 600 ms on the run's clock, so the progress window is up from the
        // first one.
        // The run works on a thread of its own; the window is clicked on the UI thread.
        form_->setRunHooks({[this](qsizetype done) {
                              clock_ += 600;
                              if (done != 2) return;
                              OnUiThread([this] {
                                auto* window = form_->findChild<Tprogressfrm*>();
                                ASSERT_TRUE(window != nullptr && window->isVisible());
                                Click(window, "btncancel");
                              });
                            },
                            [this] { return clock_; }});
        break;
    }
  }

  std::unique_ptr<ScratchMount> mount_;
  QByteArray base_;
  qint64 clock_ = 0;
};

TEST_P(ShiftTest, EveryNameTheBatchFreesIsUsedAndNoFileIsLost) {
  for (size_t k = 0; k < std::size(kScenarios); ++k) {
    const Scenario& scenario = kScenarios[k];
    SCOPED_TRACE(scenario.label);
    const QByteArray folder = base_ + "/" + QByteArray::number(static_cast<int>(k));
    ASSERT_EQ(mkdir(folder.constData(), 0755), 0);
    const TestFolder files(folder);
    for (const QByteArray& name : scenario.files) ASSERT_TRUE(files.create(name, name));
    const Names made = Held(folder);

    open(folder);
    const Names& selected = scenario.selected.isEmpty() ? scenario.files : scenario.selected;
    for (int row = 0; row < this->files().count(); ++row)
      this->files().setSelected(row, selected.contains(this->files().Items(row)));
    ASSERT_EQ(this->files().GetSelCount(), selected.size());

    arm(scenario.trouble, folder);
    QStringList marks;
    runAction(scenario.item, [&](QWidget* dialog) {
      scenario.fill(dialog);
      Click(dialog, "btnpreview");
      marks = Marks(dialog);
      Click(dialog, "btnrename");
    });
    EXPECT_FALSE(beforeMove || afterLeaving) << "the other program never got its moment";
    beforeMove = {};
    afterLeaving = {};
    form_->setRunHooks({});
    EXPECT_EQ(marks, scenario.marks);
    EXPECT_EQ(Held(folder), scenario.after);
    EXPECT_EQ(Relative(report_.lines, folder), scenario.report);

    auto* undo = form_->findChild<QAction*>("UndoLastRename1");
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->isEnabled(), scenario.undoable);
    if (scenario.trouble == Trouble::LastNameTaken) {
      ASSERT_EQ(unlink((folder + "/8.txt").constData()), 0);  // the other program's file goes
    }
    if (undo->isEnabled()) {
      ReportSeen undone;
      CatchingReport(&undone, [undo] { undo->trigger(); });
      EXPECT_EQ(Held(folder), scenario.afterUndo.isEmpty() ? made : scenario.afterUndo);
      EXPECT_EQ(undone.lines, QStringList());
    }
    form_.reset();  // nothing of the mount stays open
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, ShiftTest,
    ::testing::Values(Place{}, Place{FileSystemKind::Tmpfs}, Place{FileSystemKind::Ext4},
                      Place{FileSystemKind::KernelVfat}, Place{FileSystemKind::ExfatFuse},
                      Place{FileSystemKind::FatFuse}, Place{FileSystemKind::Ntfs3g}),
    [](const ::testing::TestParamInfo<Place>& info) {
      return info.param.kind ? KindTestName(*info.param.kind) : std::string("temporary_folder");
    });

}  // namespace
}  // namespace velloran::testing
