// Where per-user settings go, how their folder is made, and which folder the command line opens.
#include "app/settingslocation.h"
#include "tests/support/folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velloran {
namespace {

using testing::TestFolder;

// Trailing slashes are trimmed on either input, so "/home/u/" and "/home/u" give the same result.
// Any XDG value that does not start with '/' is ignored in favour of "<home>/.config".
TEST(PerUserSettingsPath, IsUnderAnAbsoluteXdgConfigHomeElseUnderHomesConfigFolder) {
  const struct {
    QByteArray xdgConfigHome;
    QByteArray home;
    QByteArray expected;
  } cases[] = {
      {"/cfg", "/home/u", "/cfg/velloran/velloran.ini"},
      {"/cfg/", "/home/u", "/cfg/velloran/velloran.ini"},
      {"/", "/home/u", "/velloran/velloran.ini"},
      {"", "/home/u", "/home/u/.config/velloran/velloran.ini"},
      {"cfg", "/home/u", "/home/u/.config/velloran/velloran.ini"},
      {"~/cfg", "/home/u", "/home/u/.config/velloran/velloran.ini"},
      {"", "/home/u/", "/home/u/.config/velloran/velloran.ini"},
      {"", "/", "/.config/velloran/velloran.ini"},
      // Bytes pass through whatever their encoding.
      {"/caf\xe9 \xff", "/home/u", "/caf\xe9 \xff/velloran/velloran.ini"},
      {"", "/home/\xc3\xa9t\xe9", "/home/\xc3\xa9t\xe9/.config/velloran/velloran.ini"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PerUserSettingsPath(c.xdgConfigHome, c.home), c.expected)
        << c.xdgConfigHome.constData() << " | " << c.home.constData();
}

TEST(PerUserSettingsPath, WithoutAnAbsoluteHomeTakesTheUsersHomeFromThePasswordDatabase) {
  const passwd* entry = getpwuid(getuid());
  ASSERT_NE(entry, nullptr);
  QByteArray home(entry->pw_dir);
  while (home.endsWith('/')) home.chop(1);
  // Each of these homes is not absolute, so the result must use the password-database home found
  // above.
  for (const QByteArray& given : {QByteArray(), QByteArray("relhome"), QByteArray("~")})
    EXPECT_EQ(PerUserSettingsPath("", given), home + "/.config/velloran/velloran.ini")
        << given.constData();
}

// A path that cannot be stat'ed reports mode 0.
mode_t ModeOf(const QByteArray& path) {
  struct stat info {};
  return stat(path.constData(), &info) == 0 ? info.st_mode : 0;
}

TEST(MakeSettingsFolder, MakesEveryMissingFolderOpenToTheUserAloneAndNoFile) {
  TestFolder folder;
  const QByteArray config = folder.pathOf("con fig\xff");
  // The folder name has a space and a 0xff byte, so the name must reach mkdir as raw bytes.
  ASSERT_TRUE(MakeSettingsFolder(config + "/velloran/velloran.ini"));
  for (const QByteArray& made : {config, config + "/velloran"}) {
    EXPECT_TRUE(S_ISDIR(ModeOf(made))) << made.constData();
    EXPECT_EQ(ModeOf(made) & 07777, 0700u) << made.constData();
  }
  EXPECT_EQ(QDir(QFile::decodeName(config + "/velloran")).entryList(QDir::NoDotAndDotDot),
            QStringList());
}

TEST(MakeSettingsFolder, LeavesFoldersThatExistAsTheyAre) {
  TestFolder folder;
  const QByteArray config = folder.pathOf("config");
  ASSERT_EQ(mkdir(config.constData(), 0755), 0);
  // chmod bypasses the umask, so the folder starts at exactly 0755.
  ASSERT_EQ(chmod(config.constData(), 0755), 0);
  EXPECT_TRUE(MakeSettingsFolder(config + "/velloran.ini"));
  EXPECT_EQ(ModeOf(config) & 07777, 0755u);
  EXPECT_EQ(folder.names(), QList<QByteArray>{"config"});
}

TEST(MakeSettingsFolder, FailsWhereAFileStandsInTheWay) {
  TestFolder folder;
  folder.create("config");
  // A file stands where a folder is needed, so the call must fail and leave the file intact.
  EXPECT_FALSE(MakeSettingsFolder(folder.pathOf("config/velloran/velloran.ini")));
  EXPECT_EQ(folder.contents("config"), "config");
}

// Canonical path of a folder of the test, as the system resolves it.
QByteArray RealPath(const QByteArray& path) {
  // With a null buffer, realpath allocates the result with malloc, hence std::free. On failure the
  // result is an empty array, and freeing null does nothing.
  char* resolved = realpath(path.constData(), nullptr);
  const QByteArray result = resolved != nullptr ? QByteArray(resolved) : QByteArray();
  std::free(resolved);
  return result;
}

// Only a single argument naming an existing folder is used, resolved to its canonical form. Files,
// missing paths, an empty string, options and two arguments all fall back to the given current
// folder, which need not exist.
TEST(StartFolderFromArguments, OpensTheOneArgumentWhenItIsAnExistingFolder) {
  TestFolder folder;
  for (const char* name : {"photos", "caf\xe9 \xff"})
    ASSERT_EQ(mkdir(folder.pathOf(name).constData(), 0755), 0) << name;
  folder.create("notes.txt");
  ASSERT_EQ(symlink("photos", folder.pathOf("link").constData()), 0);
  // The expected paths start from the resolved test folder, because the temporary folder may
  // itself lie behind a symlink that resolution follows.
  const QByteArray base = RealPath(folder.path());
  const QByteArray photos = base + "/photos";
  // Path relative to the process's current folder, so this row reaches "photos" through a
  // genuinely relative argument.
  const QByteArray relative =
      QFile::encodeName(QDir::current().relativeFilePath(QFile::decodeName(folder.path())));
  const QByteArray current = "/the/current/folder";

  const struct {
    std::vector<QByteArray> arguments;
    QByteArray expected;
  } cases[] = {
      {{}, current},
      {{folder.pathOf("photos")}, photos},
      {{folder.pathOf("caf\xe9 \xff")}, base + "/caf\xe9 \xff"},
      {{folder.pathOf("photos/")}, photos},
      {{folder.pathOf("photos/../photos/.")}, photos},
      {{folder.pathOf("link")}, photos},
      {{relative + "/photos"}, photos},
      {{folder.pathOf("notes.txt")}, current},
      {{folder.pathOf("missing")}, current},
      {{""}, current},
      {{"--help"}, current},
      {{folder.pathOf("photos"), folder.pathOf("photos")}, current},
  };
  for (const auto& c : cases) {
    // Mirrors main's argv: with one argument, argc is 2 and the vector holds three entries, the
    // last being the terminating nullptr.
    std::vector<const char*> argv{"velloran"};
    for (const QByteArray& argument : c.arguments) argv.push_back(argument.constData());
    const int argc = static_cast<int>(argv.size());
    argv.push_back(nullptr);
    EXPECT_EQ(StartFolderFromArguments(argc, argv.data(), current), c.expected)
        << (c.arguments.empty() ? "(none)" : c.arguments.front().constData());
  }
}

}  // namespace
}  // namespace velloran
