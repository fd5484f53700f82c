// Folder paths made clean and taken apart into their levels, and the path of a child.
#include "files/paths.h"
#include "names/names.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace velloran {
namespace {

// Runs of '/' collapse to one, "." levels vanish, and ".." removes the level before it but cannot
// climb above the root. Empty and relative paths are resolved against the current directory, and a
// current directory of "/" avoids a doubled separator. Bytes that are not UTF-8 pass through
// untouched.
TEST(Paths, CleanFolderPathIsAbsoluteWithoutEmptyDotOrDotDotLevels) {
  const QByteArray current = QFile::encodeName(QDir::currentPath());
  const struct {
    QByteArray folder, clean;
  } cases[] = {
      {"/", "/"},
      {"//", "/"},
      {"/home/user/", "/home/user"},
      {"/home//user/./photos", "/home/user/photos"},
      {"/home/user/../other", "/home/other"},
      {"/..", "/"},
      {"", current == "/" ? "/" : current},
      {"trip", current == "/" ? "/trip" : current + "/trip"},
      {QByteArray("/caf\xC3(/x"), QByteArray("/caf\xC3(/x")},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanFolderPath(c.folder), c.clean) << c.folder.constData();
}

// Each level is the full path of one ancestor, with the root as "/", ending in the folder itself.
// So n named levels give n+1 entries.
TEST(Paths, PathLevelsRunFromTheRootDown) {
  const struct {
    QByteArray folder;
    QList<QByteArray> levels;
  } cases[] = {
      {"/", {"/"}},
      {"/home", {"/", "/home"}},
      {"/home/user/photos", {"/", "/home", "/home/user", "/home/user/photos"}},
  };
  for (const auto& c : cases) EXPECT_EQ(PathLevels(c.folder), c.levels) << c.folder.constData();
}

// After the root no second '/' is added, so "/" plus "home" is "/home", not "//home".
TEST(Paths, ChildPathAddsOneSeparator) {
  EXPECT_EQ(ChildPath("/", "home"), "/home");
  EXPECT_EQ(ChildPath("/home", "user"), "/home/user");
}

}  // namespace
}  // namespace velloran
