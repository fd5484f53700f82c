// A disk that stops answering (its FUSE driver stopped with SIGSTOP, as a hung stick or share
// does) never holds up the window: it opens, and its drive box pops up, while a mount elsewhere
// hangs; during a run on the hung disk itself "Cancel", the close box and a termination signal
// are answered while the run's file call waits, and the run ends at its next file once the disk
// answers again; a window closed then lets the program end. Every driver goes on again and every
// mount is taken away however a test ends (tests/support/mounts.h).
#include "tests/support/window.h"

#include "dialogs/progress.h"
#include "files/paths.h"
#include "tests/support/mounts.h"
#include "widgets/drivebox.h"
#include "widgets/termination.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QAbstractItemView>
#include <QLineEdit>
#include <atomic>
#include <csignal>
#include <memory>
#include <vector>

extern char** environ;

namespace velloran::testing {
namespace {

Names Numbered(int count) {
  Names names;
  for (int i = 0; i < count; ++i)
    names << "f" + QByteArray::number(i).rightJustified(2, '0') + ".txt";
  return names;
}

// True while the thread waits in the kernel for a FUSE driver's answer.
bool WaitsForTheDriver(pid_t thread) {
  QFile wchan(QStringLiteral("/proc/self/task/%1/wchan").arg(thread));
  return wchan.open(QIODevice::ReadOnly) && wchan.readAll().contains("request_wait_answer");
}

class HungDiskTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    const QByteArray work = folder_.pathOf("stick");
    ASSERT_EQ(mkdir(work.constData(), 0755), 0);
    stick_ = std::make_unique<ScratchMount>(FileSystemKind::ExfatFuse, work);
    if (!stick_->mounted()) GTEST_SKIP() << stick_->whyNot().constData();
    run_->pause = std::make_shared<DriverPause>(stick_->driverProcess());
  }
  void TearDown() override {
    if (run_->pause != nullptr) run_->pause->Resume();
    // A run left to itself goes on once the disk answers; it is let past the test's hooks
    // before the test's objects go.
    if (run_->hangAt >= 0) {
      EXPECT_TRUE(QTest::qWaitFor([this] { return run_->pastTheHang.load(); }, 10000));
    }
    form_.reset();
    stick_.reset();
  }

  // What the run's thread shares with the test.
  struct Run {
    std::shared_ptr<DriverPause> pause;
    std::atomic<qint64> clock = 0;
    qsizetype hangAt = -1;
    std::atomic<pid_t> thread = 0;
    std::atomic<bool> pastTheHang = false;
  };

  // Each file of a run takes 100 ms on the run's clock, so the progress window is up from the
  // sixth on. Before file at the driver is paused, so that file's call hangs; once the run's
  // thread waits in the kernel, act runs on the UI thread.
  void hangRunsAt(qsizetype at, std::function<void()> act) {
    run_->hangAt = at;
    form_->setRunHooks({[run = run_, at, act](qsizetype done) {
                          run->clock += 100;
                          if (done == at + 1) run->pastTheHang = true;
                          if (done != at) return;
                          run->thread = static_cast<pid_t>(syscall(SYS_gettid));
                          run->pause->Pause();
                          QMetaObject::invokeMethod(
                              QCoreApplication::instance(),
                              [run, act] {
                                ASSERT_TRUE(QTest::qWaitFor(
                                    [run] { return WaitsForTheDriver(run->thread); }, 10000))
                                    << "the run's file call does not wait for the driver";
                                act();
                              },
                              Qt::QueuedConnection);
                        },
                        [run = run_] { return run->clock.load(); }});
  }
  void renameByNumber() {
    runAction("SimpleRenamebyNameand1", [](QWidget* dialog) {
      Find<QLineEdit>(dialog, "edname")->setText("n");
      Click(dialog, "btnrename");
    });
  }
  Tprogressfrm* progressWindow() {
    auto* window = form_->findChild<Tprogressfrm*>();
    return window != nullptr && window->isVisible() ? window : nullptr;
  }
  std::unique_ptr<ScratchMount> stick_;
  std::shared_ptr<Run> run_ = std::make_shared<Run>();
};

TEST_F(HungDiskTest, TheWindowAndItsDriveBoxOpenWhileAMountElsewhereHangs) {
  folder_.create("a.txt");
  run_->pause->Pause();
  open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  EXPECT_EQ(listed(), Names{"a.txt"});
  auto* drives = Find<DriveBox>(form_.get(), "drives");
  drives->showPopup();
  EXPECT_TRUE(drives->view()->isVisible());
  EXPECT_TRUE(drives->MountPoints().contains(CleanFolderPath(stick_->path())));
  drives->hidePopup();
  EXPECT_FALSE(run_->pause->resumedByLimit()) << "the window waited for the hung mount";
}

// "Cancel" while the run's file call hangs: the button answers at once and the window stays
// until the call returns; the run then stops at its next file, and the report says so.
TEST_F(HungDiskTest, CancelIsAnsweredWhileTheDiskHangsAndTheRunStopsAtTheNextFile) {
  const Names made = Numbered(20);
  for (const QByteArray& name : made) ASSERT_TRUE(TestFolder(stick_->path()).create(name));
  open(stick_->path());
  selectAll();
  bool answered = false;
  hangRunsAt(6, [&] {
    Tprogressfrm* window = progressWindow();
    ASSERT_NE(window, nullptr);
    Click(window, "btncancel");
    answered = !Find<QPushButton>(window, "btncancel")->isEnabled() && progressWindow() != nullptr;
    run_->pause->Resume();
  });
  renameByNumber();
  EXPECT_TRUE(answered);
  EXPECT_FALSE(run_->pause->resumedByLimit());

  Names after;
  for (int i = 0; i < 7; ++i) after << "n" + QByteArray::number(i + 1) + ".txt";
  after += made.mid(7);
  std::sort(after.begin(), after.end());
  EXPECT_EQ(TestFolder(stick_->path()).names(), after);
  EXPECT_EQ(report_.lines, QStringList{"The run was stopped: 13 files were left as they were."});
}

// The close box, or a termination signal, while the run's file call hangs: the window closes
// (settings saved) without waiting for the disk; once the disk answers, the run ends at its next
// file, unwatched, with every file under its old name or its new one.
TEST_F(HungDiskTest, ClosingWhileTheDiskHangsClosesTheWindowWithoutWaitingForIt) {
  const struct {
    const char* label;
    std::function<void(TForm1&)> close;
  } ways[] = {
      {"the close box", [](TForm1& form) { form.close(); }},
      {"a termination signal", [](TForm1&) { std::raise(SIGTERM); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.label);
    const Names made = Numbered(20);
    const TestFolder stick(stick_->path());
    for (const QByteArray& name : stick.names())
      ASSERT_EQ(unlink(stick.pathOf(name).constData()), 0);
    for (const QByteArray& name : made) ASSERT_TRUE(stick.create(name));
    run_ = std::make_shared<Run>();
    run_->pause = std::make_shared<DriverPause>(stick_->driverProcess());
    open(stick_->path());
    CloseOnTerminationSignal(form_.get());
    selectAll();
    hangRunsAt(6, [this, &way] { way.close(*form_); });
    renameByNumber();
    // The action is over while the disk still hangs.
    EXPECT_FALSE(form_->isVisible());
    EXPECT_FALSE(report_.shown);
    EXPECT_TRUE(readSettings().contains("BaseName=n\n"));
    EXPECT_FALSE(run_->pause->resumedByLimit()) << "the window waited for the disk";

    run_->pause->Resume();
    ASSERT_TRUE(QTest::qWaitFor([this] { return run_->pastTheHang.load(); }, 10000));
    Names after;
    for (int i = 0; i < 7; ++i) after << "n" + QByteArray::number(i + 1) + ".txt";
    after += made.mid(7);
    std::sort(after.begin(), after.end());
    // The run's thread may still be between its last file and its end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stick.names() == after; }, 5000))
        << stick.names().join(' ').constData();
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(stick.contents("n" + QByteArray::number(i + 1) + ".txt"), made[i]);
  }
}

// The program ends as its main returns although the run it left is stuck on the hung disk: no
// one waits for that run's thread.
TEST_F(HungDiskTest, TheProgramEndsWhileARunIsLeftOnTheHungDisk) {
  for (const QByteArray& name : Numbered(3)) ASSERT_TRUE(TestFolder(stick_->path()).create(name));
  const QByteArray settings = QFile::encodeName(settingsPath());
  const QByteArray driver = QByteArray::number(stick_->driverProcess());
  const char* arguments[] = {LEFT_RUN_PROGRAM, stick_->path().constData(), driver.constData(),
                             settings.constData(), nullptr};
  // Built with the sanitizers, the program would look for leaks as it ends, which stops every
  // thread first, and waits for ever on the one stuck in the kernel: the shipped program does
  // no such thing.
  std::vector<const char*> environment{"ASAN_OPTIONS=detect_leaks=0"};
  for (char** variable = environ; *variable != nullptr; ++variable)
    environment.push_back(*variable);
  environment.push_back(nullptr);
  const pid_t program = fork();
  if (program == 0) {
    // Only calls that are safe after a fork in a threaded process.
    execve(LEFT_RUN_PROGRAM, const_cast<char* const*>(arguments),
           const_cast<char* const*>(environment.data()));
    _exit(127);
  }
  ASSERT_GT(program, 0);
  int status = 0;
  const bool ended =
      QTest::qWaitFor([&] { return waitpid(program, &status, WNOHANG) == program; }, 15000);
  if (!ended) {
    kill(program, SIGKILL);
    waitpid(program, &status, 0);
  }
  EXPECT_TRUE(ended) << "the program did not end while its run hung";
  EXPECT_FALSE(run_->pause->resumedByLimit());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(readSettings().contains("BaseName=n\n"));

  run_->pause->Resume();
  const Names left = TestFolder(stick_->path()).names();
  ASSERT_EQ(left.size(), 3) << left.join(' ').constData();
  EXPECT_TRUE(left.contains("n1.txt") && left.contains("f02.txt")) << left.join(' ').constData();
}

}  // namespace
}  // namespace velloran::testing
