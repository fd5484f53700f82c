// A batch the program was killed in the middle of, found at the next start and taken back or
// kept; batches undone one by one after a restart; a file another program put in place of a
// renamed one left alone by the undo. Every result is judged by the files on disk.
#include "files/interrupted.h"
#include "files/journal.h"
#include "tests/support/mounts.h"
#include "tests/support/window.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
#include <string>

namespace velloran::testing {
namespace {

class InterruptedTest : public WindowTest {
 protected:
  QAction* undoItem() { return form_->findChild<QAction*>("UndoLastRename1"); }
  void pressUndo() {
    QApplication::setActiveWindow(form_.get());
    CatchingReport(&undoReport_,
                   [this] { QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier); });
  }
  void renameByNumber(const char* base) {
    runAction("SimpleRenamebyNameand1", [base](QWidget* dialog) {
      Find<QLineEdit>(dialog, "edname")->setText(base);
      Click(dialog, "btnrename");
    });
  }
  // Each entry's contents, by name.
  static QMap<QByteArray, QByteArray> Contents(const QByteArray& folder) {
    return Snapshot(folder);
  }
  ReportSeen undoReport_;
};

// What the killed program was doing.
enum class Action {
  Renumber,   // n1.txt ... renamed to n and a number as listed: long cycles of traded names
  UpperCase,  // a1.txt ... renamed A1.TXT ...: on a case-blind folder, through temporary names
};

// One kill: on which file system, in which action, where, and the answer at the next start.
struct KillCase {
  const char* label;
  FileSystemKind kind;
  Action action;
  int files;
  // Without call: the file numbered killAt is about to be renamed (the run hook). With call:
  // that call numbered killAt on a name in the folder has just returned, in the middle of one
  // file's steps. -1: the test kills the program from outside once the run is under way.
  long long killAt;
  const char* call;
  const char* answer;
};

// A FUSE driver takes a hundred times as long as tmpfs for each call, and every case here runs
// once more under the sanitizers: the sticks get 4,000 files, still hundreds of cycles and
// thousands of case changes, killed at the same kinds of points.
constexpr int kMany = 20000;
constexpr int kOnAStick = 4000;

const KillCase kKillCases[] = {
    {"tmpfs renumbering killed at 1", FileSystemKind::Tmpfs, Action::Renumber, kMany, 1, nullptr,
     "Undo"},
    {"tmpfs renumbering killed at 9001", FileSystemKind::Tmpfs, Action::Renumber, kMany, 9001,
     nullptr, "Undo"},
    {"tmpfs renumbering killed at 19999", FileSystemKind::Tmpfs, Action::Renumber, kMany, 19999,
     nullptr, "Undo"},
    {"tmpfs renumbering killed at 4000", FileSystemKind::Tmpfs, Action::Renumber, kMany, 4000,
     nullptr, "Keep"},
    {"tmpfs renumbering killed at 15000", FileSystemKind::Tmpfs, Action::Renumber, kMany, 15000,
     nullptr, "Keep"},
    // exFAT through FUSE: a reservation of the new name, its stamp, a plain rename over it.
    {"exfat-fuse renumbering killed at 1700", FileSystemKind::ExfatFuse, Action::Renumber,
     kOnAStick, 1700, nullptr, "Undo"},
    {"exfat-fuse renumbering killed at 3100", FileSystemKind::ExfatFuse, Action::Renumber,
     kOnAStick, 3100, nullptr, "Keep"},
    {"exfat-fuse renumbering killed after a reservation", FileSystemKind::ExfatFuse,
     Action::Renumber, kOnAStick, 2201, "mknodat", "Undo"},
    {"exfat-fuse renumbering killed after a reservation, kept", FileSystemKind::ExfatFuse,
     Action::Renumber, kOnAStick, 1201, "mknodat", "Keep"},
    // Just after the plain rename over the reservation: the file is under its new name, the
    // reservation gone.
    {"exfat-fuse renumbering killed after a rename over its reservation", FileSystemKind::ExfatFuse,
     Action::Renumber, kOnAStick, 2401, "renameat", "Undo"},
    {"exfat-fuse renumbering killed after a rename over its reservation, kept",
     FileSystemKind::ExfatFuse, Action::Renumber, kOnAStick, 1601, "renameat", "Keep"},
    {"exfat-fuse renumbering killed from outside", FileSystemKind::ExfatFuse, Action::Renumber,
     kOnAStick, -1, nullptr, "Undo"},
    {"exfat-fuse renumbering killed from outside, kept", FileSystemKind::ExfatFuse,
     Action::Renumber, kOnAStick, -1, nullptr, "Keep"},
    // A change of case there goes through a temporary name: two renames a file.
    {"exfat-fuse case change killed at 2000", FileSystemKind::ExfatFuse, Action::UpperCase,
     kOnAStick, 2000, nullptr, "Undo"},
    {"exfat-fuse case change killed under a temporary name", FileSystemKind::ExfatFuse,
     Action::UpperCase, kOnAStick, 2000, "renameat", "Undo"},
    {"exfat-fuse case change killed under a temporary name, kept", FileSystemKind::ExfatFuse,
     Action::UpperCase, kOnAStick, 3000, "renameat", "Keep"},
    {"exfat-fuse case change killed after its last reservation", FileSystemKind::ExfatFuse,
     Action::UpperCase, kOnAStick, 1001, "mknodat", "Keep"},
    {"exfat-fuse case change killed from outside", FileSystemKind::ExfatFuse, Action::UpperCase,
     kOnAStick, -1, nullptr, "Undo"},
    // NTFS through ntfs-3g: a hard link under the new name, then the old one unlinked.
    {"ntfs-3g renumbering killed at 2500", FileSystemKind::Ntfs3g, Action::Renumber, kOnAStick,
     2500, nullptr, "Undo"},
    {"ntfs-3g renumbering killed with two names", FileSystemKind::Ntfs3g, Action::Renumber,
     kOnAStick, 1500, "linkat", "Undo"},
    {"ntfs-3g renumbering killed with two names, kept", FileSystemKind::Ntfs3g, Action::Renumber,
     kOnAStick, 2600, "linkat", "Keep"},
    {"ntfs-3g renumbering killed from outside, kept", FileSystemKind::Ntfs3g, Action::Renumber,
     kOnAStick, -1, nullptr, "Keep"},
    {"ntfs-3g case change killed with two names", FileSystemKind::Ntfs3g, Action::UpperCase,
     kOnAStick, 1800, "linkat", "Keep"},
};

void PrintTo(const KillCase& c, std::ostream* out) { *out << c.label; }

class KilledRunTest : public InterruptedTest, public ::testing::WithParamInterface<KillCase> {
 protected:
  // Fills folder with files named by prefix and 1 ... count, each holding its own name.
  static QSet<QByteArray> MakeFiles(const QByteArray& folder, const char* prefix, int count) {
    QSet<QByteArray> names;
    const int fd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (int i = 1; i <= count; ++i) {
      const QByteArray name = prefix + QByteArray::number(i) + ".txt";
      const int file = openat(fd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (file < 0 || write(file, name.constData(), name.size()) != name.size()) ADD_FAILURE();
      close(file);
      names << name;
    }
    close(fd);
    return names;
  }
  // Every entry that is not a file with a single name.
  static QList<QByteArray> NotSingleFiles(const QByteArray& folder) {
    QList<QByteArray> found;
    for (const QByteArray& name : Contents(folder).keys()) {
      struct stat info {};
      if (lstat((folder + '/' + name).constData(), &info) != 0 || !S_ISREG(info.st_mode) ||
          info.st_nlink != 1)
        found << name + " (" + QByteArray::number(qulonglong(info.st_nlink)) + " names)";
    }
    return found;
  }
  // Kills program once its run is under way: the journal beside the settings has been written
  // and has then grown by a few records of how far the run has come.
  void KillOnceUnderWay(QProcess& program) {
    const QByteArray journal = QFile::encodeName(settingsFolder_.path() + "/velloran.journal");
    struct stat info {};
    off_t begun = 0;
    int grown = 0;
    QElapsedTimer waited;
    waited.start();
    while (program.state() == QProcess::Running && grown < 3 && waited.elapsed() < 120000) {
      if (stat(journal.constData(), &info) == 0 && info.st_size > begun) {
        if (begun > 0) ++grown;
        begun = info.st_size;
      }
      QThread::msleep(5);
    }
    ASSERT_EQ(program.state(), QProcess::Running) << "the run was over before it was killed";
    program.kill();
  }
};

// The program killed at several points of a run, then started again: after "Undo" every file
// has its old name and contents; after "Keep" no temporary name, reservation or second name is
// left, and the undo that follows takes every file back; the count of files stays in both.
TEST_P(KilledRunTest, IsFoundAtTheNextStartAndTakenBackOrKept) {
  const KillCase& c = GetParam();
  const ScratchMount disk(c.kind, folder_.path(), c.kind == FileSystemKind::Tmpfs ? 256 : 192);
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().constData();
  const QByteArray folder = disk.path();
  const bool upper = c.action == Action::UpperCase;
  const QSet<QByteArray> before = MakeFiles(folder, upper ? "a" : "n", c.files);
  QProcess program;
  QStringList arguments{QFile::decodeName(folder), settingsPath(),
                        upper ? QStringLiteral("upper") : QStringLiteral("number:n"),
                        QString::number(c.killAt)};
  if (c.call != nullptr) arguments << QString::fromLatin1(c.call);
  program.start(QStringLiteral(KILLED_RUN_PROGRAM), arguments);
  ASSERT_TRUE(program.waitForStarted());
  if (c.killAt < 0) KillOnceUnderWay(program);
  ASSERT_TRUE(program.waitForFinished(600000));
  ASSERT_EQ(program.exitStatus(), QProcess::CrashExit) << program.readAllStandardError().data();
  // Killed between two files, the folder holds as many entries as before; in the middle of
  // one, a reservation or a second name may be one more.
  const qsizetype atTheKill = Contents(folder).size();
  if (c.call == nullptr && c.killAt >= 0) {
    ASSERT_EQ(atTheKill, c.files);
  }
  ASSERT_GE(atTheKill, c.files);

  BoxSeen seen;
  AnswerBox(c.answer, &seen);
  const bool undo = QString(c.answer) == "Undo";
  ReportSeen told;
  CatchingReport(&told, [&] {
    open(folder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.text.isEmpty(); }, 20000));
    // The undo, when chosen, runs on; the menu item follows once it is over, or a report of
    // files it could not take back shows.
    if (undo) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return !undoItem()->isEnabled() || told.shown; }, 180000));
    }
    QTest::qWait(100);
  });
  EXPECT_FALSE(told.shown) << told.lines.join(u'\n').toStdString();
  EXPECT_EQ(seen.buttons, (QStringList{"Undo", "Keep"}));
  // How far the run had come, as last recorded: at most where it was killed, and no more than
  // one group of progress before that. In a renumbering n1.txt keeps its name.
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("^A rename of ([\\d,]+) files in (.*) was interrupted "
                                        "after ([\\d,]+) files\\.$"))
          .match(seen.text);
  ASSERT_TRUE(match.hasMatch()) << seen.text.toStdString();
  const auto number = [&](int i) { return match.captured(i).remove(u',').toLongLong(); };
  const qsizetype renamed = upper ? c.files : c.files - 1;
  EXPECT_EQ(number(1), renamed);
  EXPECT_EQ(match.captured(2), QFile::decodeName(folder));
  EXPECT_LE(number(3), c.call == nullptr && c.killAt >= 0 ? c.killAt : renamed);
  if (c.call == nullptr && c.killAt >= 0) {
    EXPECT_GE(number(3), c.killAt - kJournalProgressFiles);
  }

  // Judged by the files on disk: as many as before, each whole under a real name, each name
  // its only one, and none of them an empty reservation.
  const QMap<QByteArray, QByteArray> after = Contents(folder);
  EXPECT_EQ(after.size(), c.files);
  EXPECT_EQ(NotSingleFiles(folder), QList<QByteArray>{});
  QSet<QByteArray> contents;
  for (auto [name, text] : after.asKeyValueRange()) {
    EXPECT_FALSE(IsTemporaryRenameName(name)) << name.constData();
    contents << text;
    // Under its old name or, when kept, its new one.
    if (undo) {
      EXPECT_EQ(name, text);
    } else if (upper) {
      EXPECT_TRUE(name == text || name == text.toUpper())
          << name.constData() << ": " << text.constData();
    }
  }
  EXPECT_EQ(contents, before);  // every file whole, none lost, none empty
  if (undo) {
    EXPECT_FALSE(undoItem()->isEnabled());
  } else if (QTest::qWaitFor([&] { return undoItem()->isEnabled(); }, 5000)) {
    // Kept: the batch is the one the undo takes back next, and it does. (A run killed in a
    // cycle that held every file it had renamed is taken back as a whole even when kept: the
    // file set aside could go nowhere else.)
    EXPECT_TRUE(undoItem()->text().startsWith("Undo Last Rename ("));
    pressUndo();
    EXPECT_FALSE(undoReport_.shown) << undoReport_.lines.join(u'\n').toStdString();
  }
  const QMap<QByteArray, QByteArray> back = Contents(folder);
  EXPECT_EQ(back.size(), c.files);
  for (auto [name, text] : back.asKeyValueRange()) EXPECT_EQ(name, text);
  EXPECT_EQ(NotSingleFiles(folder), QList<QByteArray>{});
  form_.reset();
}

INSTANTIATE_TEST_SUITE_P(Kills, KilledRunTest, ::testing::ValuesIn(kKillCases),
                         [](const ::testing::TestParamInfo<KillCase>& info) {
                           std::string name = info.param.label;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// Three batches, the program closed and started again: Ctrl+Z three times takes the folder back
// as it was, the last batch first, and the menu item names what each undo takes back.
TEST_F(InterruptedTest, BatchesAreUndoneOneByOneAfterARestart) {
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) folder_.create(name);
  const QMap<QByteArray, QByteArray> before = Snapshot(folder_.path());
  open();
  selectAll();
  renameByNumber("x");
  selectAll();
  renameByNumber("y");
  files().SelectNone();
  files().setSelected(0, true);
  renameByNumber("z");
  const QMap<QByteArray, QByteArray> renamed = Snapshot(folder_.path());
  ASSERT_EQ(renamed.keys(), (Names{"y2.txt", "y3.txt", "z1.txt"}));
  form_.reset();

  open();
  const QString folderName = QFile::decodeName(folder_.path()).section('/', -1);
  EXPECT_EQ(undoItem()->text(), "Undo Last Rename (1 file in " + folderName + ")");
  pressUndo();
  EXPECT_EQ(folder_.names(), (Names{"y1.txt", "y2.txt", "y3.txt"}));
  EXPECT_EQ(undoItem()->text(), "Undo Last Rename (3 files in " + folderName + ")");
  pressUndo();
  EXPECT_EQ(folder_.names(), (Names{"x1.txt", "x2.txt", "x3.txt"}));
  pressUndo();
  EXPECT_EQ(Snapshot(folder_.path()), before);
  EXPECT_FALSE(undoItem()->isEnabled());
  EXPECT_EQ(undoItem()->text(), "Undo Last Rename");
  EXPECT_FALSE(undoReport_.shown);
}

// The journal keeps the last 20 batches: once a run is over and the window is idle, the oldest
// are dropped from the file, and the newest is still the one to undo after a restart.
TEST_F(InterruptedTest, TheWindowDropsTheOldestBatchesOnceARunIsOver) {
  folder_.create("a.txt");
  open();
  for (int i = 0; i < kJournalBatches + 2; ++i) {
    selectAll();
    renameByNumber(("b" + QByteArray::number(i) + "_").constData());
  }
  QTest::qWait(0);  // the window is idle
  {
    const Journal read(QFile::encodeName(settingsFolder_.path() + "/velloran.journal"));
    ASSERT_EQ(read.batches().size(), static_cast<size_t>(kJournalBatches));
    EXPECT_EQ(read.batches().front().newNames.toList(), Names{"b2_1.txt"});
    EXPECT_EQ(read.batches().back().newNames.toList(), Names{"b21_1.txt"});
  }
  form_.reset();
  open();
  pressUndo();
  EXPECT_EQ(folder_.names(), Names{"b20_1.txt"});
}

// A file another program put in place of a renamed one (written anew and renamed over it, as
// editors save) stays where it is after a restart and Ctrl+Z, and the report says why; the
// batch's other files go back.
TEST_F(InterruptedTest, AFileReplacedSinceTheBatchStays) {
  for (const char* name : {"a.txt", "b.txt"}) folder_.create(name);
  open();
  selectAll();
  renameByNumber("n");
  ASSERT_EQ(folder_.names(), (Names{"n1.txt", "n2.txt"}));
  form_.reset();
  folder_.create("saved", "new contents");
  ASSERT_EQ(rename(folder_.pathOf("saved").constData(), folder_.pathOf("n2.txt").constData()), 0);
  open();
  pressUndo();
  EXPECT_EQ(folder_.names(), (Names{"a.txt", "n2.txt"}));
  EXPECT_EQ(folder_.contents("n2.txt"), "new contents");
  EXPECT_EQ(undoReport_.lines, QStringList{QFile::decodeName(folder_.pathOf("n2.txt")) + " -> " +
                                           QFile::decodeName(folder_.pathOf("b.txt")) +
                                           " (changed since the rename)"});
}

}  // namespace
}  // namespace velloran::testing
