// The program itself, started as its user starts it: from a folder whose name is not UTF-8,
// while a mount elsewhere hangs, and ended from outside by a burst of termination signals.
#include "tests/support/folder.h"
#include "tests/support/mounts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace velloran {
namespace {

using testing::ReadAll;
using testing::TestFolder;

// Copies the built program into folder (its settings then live beside the copy) and starts it
// there (headless, as every test runs), with workingFolder as its current folder. Returns its
// process id.
pid_t StartProgramCopy(const QByteArray& folder, const QByteArray& workingFolder) {
  const QByteArray copy = folder + "/velloran";
  const int from = open(VELLORAN_EXECUTABLE, O_RDONLY | O_CLOEXEC);
  const int to = open(copy.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
  if (from < 0 || to < 0) return -1;
  const QByteArray program = ReadAll(from);
  const bool copied = write(to, program.constData(), program.size()) == program.size();
  close(from);
  close(to);
  if (!copied) return -1;
  const pid_t child = fork();
  if (child == 0) {
    // Only calls that are safe after a fork in a threaded process.
    if (chdir(workingFolder.constData()) != 0) _exit(126);
    char* const arguments[] = {const_cast<char*>(copy.constData()), nullptr};
    execv(copy.constData(), arguments);
    _exit(127);
  }
  return child;
}

// True once the program catches SIGTERM: its window is made and its close path is ready.
bool CatchesTermination(pid_t process) {
  QFile status(QStringLiteral("/proc/%1/status").arg(process));
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("SigCgt:"))
      return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
  return false;
}

// Waits for the program to end; its exit status, or -1 when it did not end in time.
int WaitForExit(pid_t process, int milliseconds) {
  int status = 0;
  const bool ended =
      QTest::qWaitFor([&] { return waitpid(process, &status, WNOHANG) == process; }, milliseconds);
  if (!ended) {
    kill(process, SIGKILL);
    waitpid(process, &status, 0);
    return -1;
  }
  return status;
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
  TestFolder folder_;
};

// Ten thousand SIGTERM at once: the program closes through its usual close path, settings
// saved, well within two seconds of the burst, instead of hanging in its signal handler.
TEST_F(ProgramTest, ABurstOfTerminationSignalsClosesItAndSavesTheSettings) {
  const pid_t program = StartProgramCopy(folder_.path(), folder_.path());
  ASSERT_GT(program, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return CatchesTermination(program); }, 20000));
  for (int i = 0; i < 10000; ++i) kill(program, i % 2 == 0 ? SIGTERM : SIGINT);
  const int status = WaitForExit(program, 2000);
  ASSERT_NE(status, -1) << "still running two seconds after the burst";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(folder_.contents("velloran.ini"),
            "[Rename]\nBaseName=\nBaseNumber=1\nLeadingZeroes=0\n");
}

// In a folder whose name is not valid UTF-8 the program still finds its own settings beside
// itself, never in a file named ".ini" in its current folder, nor in the folder whose name
// reads the same once decoded.
TEST_F(ProgramTest, SettingsLiveBesideTheProgramWhateverTheBytesOfItsFolder) {
  const QByteArray bin = folder_.pathOf("bin\xff");
  const QByteArray lookalike = folder_.pathOf("bin\xef\xbf\xbd");
  const QByteArray work = folder_.pathOf("work");
  for (const QByteArray& folder : {bin, lookalike, work})
    ASSERT_EQ(mkdir(folder.constData(), 0755), 0);
  folder_.create("bin\xff/velloran.ini", "[Rename]\nBaseName=mine\nBaseNumber=3\n");
  folder_.create("bin\xef\xbf\xbd/velloran.ini", "[Rename]\nBaseName=not mine\n");

  const pid_t program = StartProgramCopy(bin, work);
  ASSERT_GT(program, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return CatchesTermination(program); }, 20000));
  kill(program, SIGTERM);
  ASSERT_NE(WaitForExit(program, 5000), -1);
  EXPECT_EQ(folder_.contents("bin\xff/velloran.ini"),
            "[Rename]\nBaseName=mine\nBaseNumber=3\nLeadingZeroes=0\n");
  EXPECT_EQ(folder_.contents("bin\xef\xbf\xbd/velloran.ini"), "[Rename]\nBaseName=not mine\n");
  EXPECT_EQ(folder_.names(), (QList<QByteArray>{"bin\xef\xbf\xbd", "bin\xff", "work"}));
  EXPECT_TRUE(QDir(QFile::decodeName(work)).isEmpty());
}

// --help, --version and a wrong option answer on the terminal and end without a window: they
// work where no display is, and never write the settings.
TEST_F(ProgramTest, HelpVersionAndAWrongOptionAnswerWithoutAWindow) {
  const struct {
    QStringList arguments;
    int status;
    QByteArray output;
    QByteArray errors;
  } cases[] = {
      {{"--help"}, 0, "Usage: velloran [FILE or FOLDER]...\n", ""},
      {{"--version"}, 0, "Velloran 1.0.0.6\n", ""},
      {{"--frobnicate"}, 2, "", "velloran: unknown option: --frobnicate\n"},
  };
  for (const auto& c : cases) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A display-bound platform with no display: a window would end the program with an error.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(QFile::decodeName(folder_.path()));
    program.start(QStringLiteral(VELLORAN_EXECUTABLE), c.arguments);
    ASSERT_TRUE(program.waitForFinished(10000)) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), c.status) << c.arguments.join(' ').toStdString();
    EXPECT_TRUE(program.readAllStandardOutput().startsWith(c.output))
        << c.arguments.join(' ').toStdString();
    EXPECT_TRUE(program.readAllStandardError().startsWith(c.errors))
        << c.arguments.join(' ').toStdString();
  }
  EXPECT_TRUE(folder_.names().isEmpty());
}

// A FUSE driver that no longer answers (stopped, as a hung stick or share) on a mount the program
// does not even show: the window still comes up, and the program ends when asked.
TEST_F(ProgramTest, StartsWhileAMountElsewhereHangs) {
  const QByteArray stickFolder = folder_.pathOf("stick");
  const QByteArray work = folder_.pathOf("work");
  for (const QByteArray& folder : {stickFolder, work})
    ASSERT_EQ(mkdir(folder.constData(), 0755), 0);
  const testing::ScratchMount stick(testing::FileSystemKind::ExfatFuse, stickFolder);
  if (!stick.mounted()) GTEST_SKIP() << stick.whyNot().constData();
  testing::DriverPause pause(stick.driverProcess());
  pause.Pause();

  const pid_t program = StartProgramCopy(folder_.path(), work);
  ASSERT_GT(program, 0);
  // Made and shown, the window catches termination signals; the old drive box never got there.
  const bool started = QTest::qWaitFor([&] { return CatchesTermination(program); }, 15000);
  kill(program, SIGTERM);
  const int status = WaitForExit(program, 5000);
  EXPECT_TRUE(started) << "no window while the mount hung";
  EXPECT_FALSE(pause.resumedByLimit());
  ASSERT_NE(status, -1) << "still running five seconds after SIGTERM";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace velloran
