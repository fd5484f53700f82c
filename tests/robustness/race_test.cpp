// Another thread creates, renames and deletes files in the folder, the run's own target names
// among them, while the main window renames a few thousand files. Whatever the interleaving,
// every file is afterwards in the folder with its contents, under its old name or its new one
// (or where the other thread put it), and no file was overwritten. The same run again on an
// exFAT stick through FUSE, where every rename goes through a reservation of the new name and
// a change of case through a temporary name.
#include "tests/support/window.h"

#include "files/folder.h"
#include "names/names.h"
#include "names/newnames.h"
#include "tests/support/mounts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QScopeGuard>
#include <atomic>
#include <memory>
#include <thread>

namespace velloran::testing {
namespace {

constexpr int kFiles = 3000;
// Only a bound for a run that never ends; the racer normally stops when the run is over.
constexpr qint64 kMostRacerOperations = 2'000'000;

QByteArray OriginalName(int i) {
  return "f" + QByteArray::number(i).rightJustified(5, '0') + ".dat";
}
QByteArray OriginalContents(int i) { return "original " + QByteArray::number(i); }

bool CreateNew(int folder, const QByteArray& name, const QByteArray& contents) {
  const int fd = openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = write(fd, contents.constData(), contents.size()) == contents.size();
  close(fd);
  return written;
}

// Works in the folder on its own thread until told to stop, and remembers every file it left
// there and every original it moved away. It renames without replacing too, through a rename
// service of its own (the only such rename a FUSE stick has): a file it lost itself would prove
// nothing.
class Racer {
 public:
  Racer(const QByteArray& folder, Names targets)
      : folder_(open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)), renamer_(folder),
        targets_(std::move(targets)) {}
  ~Racer() {
    stop();
    if (folder_ >= 0) close(folder_);
  }

  void start() {
    thread_ = std::thread([this] { run(); });
  }
  void stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
  }

  // Read after stop().
  QMap<QByteArray, QByteArray> made;       // name -> contents it holds last
  QMultiMap<QByteArray, QByteArray> ever;  // every file it made: name -> contents
  QMap<int, QByteArray> moved;             // original's index -> the name it was moved to
  qint64 operations = 0;

 private:
  void run() {
    const qsizetype count = targets_.size();
    for (qint64 t = 0; !stopping_ && t < kMostRacerOperations; ++t, ++operations) {
      const QByteArray own = "racer-" + QByteArray::number(t);
      const QByteArray contents = "racer contents " + QByteArray::number(t);
      // Every third target only, so that the run still renames most files itself.
      const QByteArray& target = targets_[(t * 7919 % count) / 3 * 3];
      switch (t % 5) {
        case 0:  // the very name the run is about to give a file
          if (CreateNew(folder_, target, contents)) keep(target, contents);
          break;
        case 1:  // a file of its own renamed onto such a name
          if (!CreateNew(folder_, own, contents)) break;
          if (RenameNoReplace(own, target))
            keep(target, contents);
          else
            unlinkat(folder_, own.constData(), 0);
          break;
        case 2: {  // one of the files being renamed, taken away under the run's feet
          const int index = static_cast<int>(t * 31 % count) / 10 * 10 + 3;
          if (index >= count || moved.contains(index)) break;
          const QByteArray away = "moved-" + OriginalName(index);
          if (RenameNoReplace(OriginalName(index), away)) moved.insert(index, away);
          break;
        }
        case 3:  // a file created and deleted
          if (CreateNew(folder_, own, contents)) unlinkat(folder_, own.constData(), 0);
          break;
        case 4:  // a file created, renamed, deleted
          if (!CreateNew(folder_, own, contents)) break;
          if (RenameNoReplace(own, own + ".renamed"))
            unlinkat(folder_, (own + ".renamed").constData(), 0);
          else
            unlinkat(folder_, own.constData(), 0);
          break;
      }
    }
  }

  void keep(const QByteArray& name, const QByteArray& contents) {
    made.insert(name, contents);
    ever.insert(name, contents);
  }

  bool RenameNoReplace(const QByteArray& from, const QByteArray& to) const {
    return renamer_.Rename(from, to) == RenameResult::Renamed;
  }

  const int folder_;
  const Folder renamer_;
  const Names targets_;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

struct RacedAction {
  const char* name;
  const char* item;
  std::function<void(QWidget*)> fill;  // everything but the action button
  std::function<QByteArray(const QByteArray& name, int index)> newName;
  const char* actionButton;
  bool listsConflicts = false;
};

void PrintTo(const RacedAction& action, std::ostream* out) { *out << action.name; }

class RaceTest : public WindowTest, public ::testing::WithParamInterface<RacedAction> {
 protected:
  // Runs the action over kFiles files in folder while the racer works there, then checks that
  // every file is where it may be, with its contents.
  void race(const QByteArray& folder);
};

void RaceTest::race(const QByteArray& folder) {
  const RacedAction& action = GetParam();
  const int fd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const auto closeFolder = qScopeGuard([fd] { close(fd); });
  for (int i = 0; i < kFiles; ++i) ASSERT_TRUE(CreateNew(fd, OriginalName(i), OriginalContents(i)));
  open(folder);
  selectAll();
  ASSERT_EQ(files().GetSelCount(), kFiles);
  Names targets;
  for (int i = 0; i < kFiles; ++i) targets << action.newName(OriginalName(i), i);

  // Some targets are taken before the run starts, so the run surely meets taken names (where
  // a target can be taken at all: on a case-blind folder a new case is the original's own).
  QMap<QByteArray, QByteArray> takenBefore;
  Racer racer(folder, targets);
  runAction(action.item, [&](QWidget* dialog) {
    action.fill(dialog);
    for (int i = 1; i < kFiles; i += 500)
      if (CreateNew(fd, targets[i], "taken before the run"))
        takenBefore.insert(targets[i], "taken before the run");
    racer.start();
    Click(dialog, action.actionButton);
  });
  racer.stop();
  // Every action lists the names it skipped once the run is over; the names taken before the
  // run make sure there are some. The extension action lists a taken name without a reason.
  const QStringList& conflicts = report_.lines;

  // Build what the folder must hold: what the racer and the test made, and every original at
  // the one name it may have.
  QMap<QByteArray, QByteArray> expected = racer.made;
  for (auto taken = takenBefore.cbegin(); taken != takenBefore.cend(); ++taken)
    expected.insert(taken.key(), taken.value());
  const QMap<QByteArray, QByteArray> actual = Snapshot(folder);
  int keptOldName = 0;
  int keptAside = 0;
  for (int i = 0; i < kFiles; ++i) {
    const QByteArray contents = OriginalContents(i);
    if (racer.moved.contains(i)) {
      expected.insert(racer.moved[i], contents);
    } else if (actual.value(targets[i]) == contents) {
      expected.insert(targets[i], contents);
    } else {
      // Kept under its old name, or beside it under a temporary one when its name was taken
      // in the middle of a change of case: only because its new name was somebody else's.
      QByteArray kept = OriginalName(i);
      for (auto entry = actual.cbegin(); actual.value(kept) != contents && entry != actual.cend();
           ++entry)
        if (entry.key().startsWith(OriginalName(i) + ".velloran-") && entry.value() == contents) {
          kept = entry.key();
          ++keptAside;
        }
      expected.insert(kept, contents);
      EXPECT_TRUE(racer.made.contains(targets[i]) || takenBefore.contains(targets[i]))
          << OriginalName(i).constData() << " was not renamed though " << targets[i].constData()
          << " was free";
      ++keptOldName;
    }
  }
  // On a case-blind stick the old name leads to a file another program made under the new
  // one after it moved the original away: a change of case may have taken that file instead,
  // and kept it aside when its name was taken again meanwhile.
  for (auto entry = actual.cbegin(); entry != actual.cend(); ++entry) {
    const qsizetype tag = entry.key().indexOf(".dat.velloran-");
    const int index = tag == 6 ? entry.key().mid(1, 5).toInt() : -1;
    if (index >= 0 && index < kFiles && !expected.contains(entry.key()) &&
        racer.ever.values(targets[index]).contains(entry.value())) {
      expected.insert(entry.key(), entry.value());
      ++keptAside;
    }
  }
  // Nothing the other thread made is gone either: each file it made is somewhere.
  const QList<QByteArray> held = actual.values();
  for (auto entry = racer.ever.cbegin(); entry != racer.ever.cend(); ++entry)
    EXPECT_TRUE(held.contains(entry.value()))
        << entry.key().constData() << " made with \"" << entry.value().constData() << "\" is gone";

  QList<QByteArray> wrong;
  for (auto entry = expected.cbegin(); entry != expected.cend(); ++entry)
    if (actual.value(entry.key(), "<missing>") != entry.value()) wrong << entry.key();
  for (auto entry = actual.cbegin(); entry != actual.cend(); ++entry)
    if (!expected.contains(entry.key())) wrong << entry.key();
  EXPECT_EQ(wrong, Names{}) << "entries that are missing, changed or unexpected";
  EXPECT_EQ(actual.size(), expected.size());
  EXPECT_GE(keptOldName, static_cast<int>(takenBefore.size()));

  const QString path = QFile::decodeName(folder);
  const QString reason = action.listsConflicts ? QString() : QStringLiteral(" (already exists)");
  for (auto taken = takenBefore.cbegin(); taken != takenBefore.cend(); ++taken) {
    const int index = static_cast<int>(targets.indexOf(taken.key()));
    if (racer.moved.contains(index)) continue;
    EXPECT_TRUE(conflicts.contains(path + '/' + DisplayName(OriginalName(index)) + " -> " + path +
                                   '/' + DisplayName(taken.key()) + reason))
        << taken.key().constData();
  }
  RecordProperty("racer_operations", static_cast<int>(racer.operations));
  RecordProperty("racer_files_made", static_cast<int>(racer.made.size()));
  RecordProperty("racer_originals_moved", static_cast<int>(racer.moved.size()));
  RecordProperty("kept_old_name", keptOldName);
  RecordProperty("kept_aside", keptAside);
}

TEST_P(RaceTest, NoFileIsLostOrOverwrittenWhileAnotherThreadWorksInTheFolder) {
  race(folder_.path());
}

// The same on a stick formatted exFAT and mounted through exfat-fuse, which has neither the
// no-replace rename nor hard links and finds names in any case.
class FuseRaceTest : public RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    mount_ = std::make_unique<ScratchMount>(FileSystemKind::ExfatFuse, folder_.path());
    if (!mount_->mounted()) GTEST_SKIP() << mount_->whyNot().constData();
    ASSERT_EQ(mkdir((mount_->path() + "/DCIM").constData(), 0755), 0);
  }
  void TearDown() override {
    form_.reset();
    mount_.reset();
  }

  std::unique_ptr<ScratchMount> mount_;
};

TEST_P(FuseRaceTest, NoFileIsLostOrOverwrittenOnAnExfatStickThroughFuse) {
  race(mount_->path() + "/DCIM");
}

const RacedAction kRacedActions[] = {
    RacedAction{
        "RenameByNumber", "SimpleRenamebyNameand1",
        [](QWidget* dialog) {
          Find<QLineEdit>(dialog, "edname")->setText("r");
          Find<QLineEdit>(dialog, "ednumber")->setText("1");
        },
        [](const QByteArray& name, int index) { return NumberedName(name, "r", 1 + index, false); },
        "btnrename"},
    RacedAction{"Replace", "SearchandReplaceinSelectedFilenames1",
                [](QWidget* dialog) {
                  Find<QLineEdit>(dialog, "edsearchname")->setText("F");
                  Find<QLineEdit>(dialog, "edreplacename")->setText("g");
                },
                [](const QByteArray& name, int) { return ReplacedName(name, "F", "g"); },
                "btnrename"},
    RacedAction{
        "ChangeCase", "ChangeCaseofSelectedFiles1",
        [](QWidget* dialog) { Find<QRadioButton>(dialog, "rbuppercase")->setChecked(true); },
        [](const QByteArray& name, int) { return CaseChangedName(name, true); }, "btnok"},
    RacedAction{"ChangeExtension", "RenameFileExtensions1",
                [](QWidget* dialog) { Find<QLineEdit>(dialog, "edname")->setText(".moved"); },
                [](const QByteArray& name, int) { return ExtensionChangedName(name, ".moved"); },
                "btnrename", true},
};

std::string ActionName(const ::testing::TestParamInfo<RacedAction>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Actions, RaceTest, ::testing::ValuesIn(kRacedActions), ActionName);
INSTANTIATE_TEST_SUITE_P(Actions, FuseRaceTest, ::testing::ValuesIn(kRacedActions), ActionName);

}  // namespace
}  // namespace velloran::testing
