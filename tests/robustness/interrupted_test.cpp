// A batch the program was killed in the middle of, found at the next start and taken back or
// kept; batches undone one by one after a restart; a file another program put in place of a
// renamed one left alone by the undo. Every result is judged by the files on disk.
#include "files/interrupted.h"
#include "files/journal.h"
#include "tests/support/mounts.h"
#include "tests/support/window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  // Fills folder with files n1.txt ... n<count>.txt, each holding its own name. Renamed by
  // number as listed (n1, n10, n100, ...), they trade names in long cycles.
  static QSet<QByteArray> MakeFiles(const QByteArray& folder, int count) {
    QSet<QByteArray> names;
    const int fd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (int i = 1; i <= count; ++i) {
      const QByteArray name = "n" + QByteArray::number(i) + ".txt";
      const int file = openat(fd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (file < 0 || write(file, name.constData(), name.size()) != name.size()) ADD_FAILURE();
      close(file);
      names << name;
    }
    close(fd);
    return names;
  }
  // Each entry's contents, by name.
  static QMap<QByteArray, QByteArray> Contents(const QByteArray& folder) {
    return Snapshot(folder);
  }
  ReportSeen undoReport_;
};

// The program killed at several points of a 20,000-file renumbering, then started again: after
// "Undo" every file has its old name and contents; after "Keep" no temporary name is left; the
// count of files stays in both.
TEST_F(InterruptedTest, AKilledRunIsFoundAtTheNextStartAndTakenBackOrKept) {
  constexpr int kFiles = 20000;
  const struct {
    qsizetype killAt;
    const char* answer;
  } cases[] = {{1, "Undo"}, {9001, "Undo"}, {19999, "Undo"}, {4000, "Keep"}, {15000, "Keep"}};
  for (const auto& c : cases) {
    const QString label = QStringLiteral("killed at %1, %2").arg(c.killAt).arg(c.answer);
    const ScratchMount disk(FileSystemKind::Tmpfs, folder_.path(), 256);
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().constData();
    const QByteArray folder = disk.path();
    const QSet<QByteArray> before = MakeFiles(folder, kFiles);
    QProcess program;
    program.start(QStringLiteral(KILLED_RUN_PROGRAM),
                  {QFile::decodeName(folder), settingsPath(), QStringLiteral("n"),
                   QString::number(c.killAt)});
    ASSERT_TRUE(program.waitForFinished(120000)) << label.toStdString();
    ASSERT_EQ(program.exitStatus(), QProcess::CrashExit) << label.toStdString();
    const QMap<QByteArray, QByteArray> atTheKill = Contents(folder);
    ASSERT_EQ(atTheKill.size(), kFiles) << label.toStdString();

    BoxSeen seen;
    AnswerBox(c.answer, &seen);
    open(folder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.text.isEmpty(); }, 20000))
        << label.toStdString();
    // The undo, when chosen, runs on; the menu item follows once it is over.
    const bool undo = QString(c.answer) == "Undo";
    ASSERT_TRUE(QTest::qWaitFor([&] { return undoItem()->isEnabled() != undo; }, 120000))
        << label.toStdString();
    EXPECT_EQ(seen.caption, "Interrupted Rename") << label.toStdString();
    // How far the run had come, as last recorded: at most where it was killed, and at least the
    // last group of 256 files before that. n1.txt keeps its name: 19,999 files are renamed.
    const QRegularExpressionMatch told =
        QRegularExpression(QStringLiteral("^A rename of ([\\d,]+) files in (.*) was interrupted "
                                          "after ([\\d,]+) files\\.$"))
            .match(seen.text);
    ASSERT_TRUE(told.hasMatch()) << seen.text.toStdString();
    const auto number = [&](int i) { return told.captured(i).remove(u',').toLongLong(); };
    EXPECT_EQ(number(1), kFiles - 1) << label.toStdString();
    EXPECT_EQ(told.captured(2), QFile::decodeName(folder)) << label.toStdString();
    EXPECT_LE(number(3), c.killAt) << label.toStdString();
    EXPECT_GE(number(3), c.killAt / 256 * 256) << label.toStdString();
    EXPECT_EQ(seen.buttons, (QStringList{"Undo", "Keep"})) << label.toStdString();
    const QMap<QByteArray, QByteArray> after = Contents(folder);
    EXPECT_EQ(after.size(), kFiles) << label.toStdString();
    QSet<QByteArray> contents;
    for (auto entry = after.constBegin(); entry != after.constEnd(); ++entry) {
      EXPECT_FALSE(IsTemporaryRenameName(entry.key())) << entry.key().constData();
      contents << entry.value();
    }
    EXPECT_EQ(contents, before) << label.toStdString();  // every file whole, none lost
    if (undo) {
      for (auto entry = after.constBegin(); entry != after.constEnd(); ++entry)
        EXPECT_EQ(entry.key(), entry.value()) << label.toStdString();
      EXPECT_FALSE(undoItem()->isEnabled()) << label.toStdString();
    } else {
      // Kept: the batch is the one the undo takes back next, and it does.
      EXPECT_TRUE(undoItem()->isEnabled()) << label.toStdString();
      EXPECT_TRUE(undoItem()->text().startsWith("Undo Last Rename (")) << label.toStdString();
      pressUndo();
      for (auto [name, text] : Contents(folder).asKeyValueRange())
        EXPECT_EQ(name, text) << label.toStdString();
    }
    form_.reset();
    QFile::remove(settingsFolder_.path() + "/velloran.journal");
  }
}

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
