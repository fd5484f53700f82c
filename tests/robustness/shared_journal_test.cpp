// Windows sharing one journal: a batch another program is still running is neither offered as
// interrupted nor taken back by a window started meanwhile; once that program is killed, the next
// start finds it interrupted and its undo brings every file back. Judged by the files on disk.
#include "tests/support/window.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QProcess>
#include <QTimer>

namespace velloran::testing {
namespace {

class SharedJournalTest : public WindowTest {
 protected:
  QAction* undoItem() { return form_->findChild<QAction*>("UndoLastRename1"); }
};

TEST_F(SharedJournalTest, ABatchRunningElsewhereIsNotInterruptedUntilItsProgramDies) {
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) folder_.create(name);
  const QMap<QByteArray, QByteArray> before = Snapshot(folder_.path());
  QProcess program;
  program.start(QStringLiteral(RUNNING_BATCH_PROGRAM),
                {QFile::decodeName(folder_.path()), settingsFolder_.path() + "/velloran.journal",
                 QStringLiteral("3")});
  ASSERT_TRUE(program.waitForStarted(60000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return program.canReadLine(); }, 60000));
  ASSERT_EQ(program.readLine(), "stopped\n");
  const QMap<QByteArray, QByteArray> midRun = Snapshot(folder_.path());
  ASSERT_EQ(midRun.keys(), (Names{"d", "e", "f", "r1", "r2", "r3"}));

  // A window started while the other program is in the middle of its batch.
  QStringList boxes;
  const auto stopWatching = WhenModalUntilStopped([&boxes](QWidget* modal) {
    boxes << modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr && box->escapeButton())
      box->escapeButton()->click();
    else
      modal->close();
  });
  open();
  // The journal is looked at from the event loop once the window is up: a call queued after it
  // runs once that is over.
  bool settled = false;
  QTimer::singleShot(0, [&settled] { settled = true; });
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return settled && QApplication::activeModalWidget() == nullptr; }, 20000));
  stopWatching();
  EXPECT_EQ(boxes, QStringList{});
  EXPECT_FALSE(undoItem()->isEnabled());
  EXPECT_EQ(Snapshot(folder_.path()), midRun);
  form_.reset();

  program.kill();  // SIGKILL
  ASSERT_TRUE(program.waitForFinished(60000));
  ASSERT_EQ(program.exitStatus(), QProcess::CrashExit);
  BoxSeen seen;
  AnswerBox("Undo", &seen);
  open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.caption.isEmpty(); }, 20000));
  EXPECT_EQ(seen.caption, "Interrupted Rename");
  EXPECT_EQ(seen.text, "A rename of 6 files in " + QFile::decodeName(folder_.path()) +
                           " was interrupted after 0 files.");
  ASSERT_TRUE(QTest::qWaitFor([&] { return Snapshot(folder_.path()) == before; }, 20000));
  EXPECT_FALSE(undoItem()->isEnabled());
}

}  // namespace
}  // namespace velloran::testing
