// Where the settings go, and how their folder is made.
#include "app/settings.h"
#include "tests/support/folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <vector>

namespace velloran {
namespace {

using testing::TestFolder;

// Only an XDG config home that starts with '/' is used, with trailing slashes dropped, so "/cfg/"
// gives "/cfg/velloran/velloran.ini" and "/" gives "/velloran/velloran.ini". Relative values such
// as "cfg" or "~/cfg", and an empty one, fall back to the home folder plus "/.config".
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
  // The expected home is the running user's entry in the password database, with trailing slashes
  // trimmed. A missing entry stops the test rather than comparing against an empty home.
  const passwd* entry = getpwuid(getuid());
  ASSERT_NE(entry, nullptr);
  QByteArray home(entry->pw_dir);
  while (home.endsWith('/')) home.chop(1);
  // An empty, a relative and a tilde home all count as not absolute, so each must give the path
  // built from the database home.
  for (const QByteArray& given : {QByteArray(), QByteArray("relhome"), QByteArray("~")})
    EXPECT_EQ(PerUserSettingsPath("", given), home + "/.config/velloran/velloran.ini")
        << given.constData();
}

// The journal lives beside the settings file, or per user under the desktop's state folder.
TEST(JournalPath, IsBesideTheSettingsElseUnderAnAbsoluteXdgStateHomeElseUnderHomesStateFolder) {
  // The expected results swap a ".ini" suffix for ".journal", or append ".journal" when the name
  // has no suffix; the non-UTF-8 folder byte passes through unchanged.
  EXPECT_EQ(JournalPathFor("/opt/v/velloran.ini"), "/opt/v/velloran.journal");
  EXPECT_EQ(JournalPathFor("/opt/v\xff/velloran"), "/opt/v\xff/velloran.journal");
  // An empty settings path gives an empty journal path, not a bare ".journal".
  EXPECT_EQ(JournalPathFor(""), "");
  const struct {
    QByteArray xdgStateHome;
    QByteArray home;
    QByteArray expected;
  } cases[] = {
      {"/state", "/home/u", "/state/velloran/velloran.journal"},
      {"/state/", "/home/u", "/state/velloran/velloran.journal"},
      {"", "/home/u", "/home/u/.local/state/velloran/velloran.journal"},
      {"state", "/home/u/", "/home/u/.local/state/velloran/velloran.journal"},
      {"/caf\xe9", "/home/u", "/caf\xe9/velloran/velloran.journal"},
  };
  // Same absolute-only rule as the config home: "state" is relative, so "/home/u/" is used with
  // its slash dropped, giving "/home/u/.local/state/velloran/velloran.journal".
  for (const auto& c : cases)
    EXPECT_EQ(PerUserJournalPath(c.xdgStateHome, c.home), c.expected)
        << c.xdgStateHome.constData() << " | " << c.home.constData();
}

// Returns 0 when stat fails, so a missing path fails both the S_ISDIR check and the permission
// check.
mode_t ModeOf(const QByteArray& path) {
  struct stat info {};
  return stat(path.constData(), &info) == 0 ? info.st_mode : 0;
}

TEST(MakeSettingsFolder, MakesEveryMissingFolderOpenToTheUserAloneAndNoFile) {
  TestFolder folder;
  const QByteArray config = folder.pathOf("con fig\xff");
  // Neither folder exists yet, so both levels must be made; the last component is taken as the
  // file name.
  ASSERT_TRUE(MakeSettingsFolder(config + "/velloran/velloran.ini"));
  for (const QByteArray& made : {config, config + "/velloran"}) {
    EXPECT_TRUE(S_ISDIR(ModeOf(made))) << made.constData();
    // The 07777 mask keeps the permission, setuid, setgid and sticky bits, so 0700 means
    // owner-only access and no special bits.
    EXPECT_EQ(ModeOf(made) & 07777, 0700u) << made.constData();
  }
  EXPECT_EQ(QDir(QFile::decodeName(config + "/velloran")).entryList(QDir::NoDotAndDotDot),
            QStringList());
}

TEST(MakeSettingsFolder, LeavesFoldersThatExistAsTheyAre) {
  TestFolder folder;
  const QByteArray config = folder.pathOf("config");
  // mkdir's mode is narrowed by the umask, so chmod sets exactly 0755; the later check then shows
  // whether MakeSettingsFolder touched it.
  ASSERT_EQ(mkdir(config.constData(), 0755), 0);
  ASSERT_EQ(chmod(config.constData(), 0755), 0);
  EXPECT_TRUE(MakeSettingsFolder(config + "/velloran.ini"));
  EXPECT_EQ(ModeOf(config) & 07777, 0755u);
  // Only the existing folder is present, so no velloran.ini was created.
  EXPECT_EQ(folder.names(), QList<QByteArray>{"config"});
}

TEST(MakeSettingsFolder, FailsWhereAFileStandsInTheWay) {
  TestFolder folder;
  folder.create("config");
  // "config" is a regular file, so "config/velloran" cannot be made; the contents check shows the
  // file was neither replaced nor emptied.
  EXPECT_FALSE(MakeSettingsFolder(folder.pathOf("config/velloran/velloran.ini")));
  EXPECT_EQ(folder.contents("config"), "config");
}

}  // namespace
}  // namespace velloran
