// What the command line asks for: the folder to open, the files to select, help and version.
#include "app/commandline.h"
#include "tests/support/folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <vector>

namespace velloran {
namespace {

using testing::TestFolder;
using Names = QList<QByteArray>;

// Canonical path of a folder of the test, as the system resolves it.
QByteArray RealPath(const QByteArray& path) {
  // realpath with a null buffer allocates the result, which std::free releases; a path that cannot
  // be resolved gives an empty array.
  char* resolved = realpath(path.constData(), nullptr);
  const QByteArray result = resolved != nullptr ? QByteArray(resolved) : QByteArray();
  std::free(resolved);
  return result;
}

// Builds argv the way main receives it: the program name first, then the arguments, then a null
// entry that argc does not count. The pointers refer into arguments, so those arrays must outlive
// the call.
CommandLine Read(const std::vector<QByteArray>& arguments, const QByteArray& current) {
  std::vector<const char*> argv{"velloran"};
  for (const QByteArray& argument : arguments) argv.push_back(argument.constData());
  const int argc = static_cast<int>(argv.size());
  argv.push_back(nullptr);
  return ReadCommandLine(argc, argv.data(), current);
}

TEST(CommandLine, OpensTheFolderOfTheFilesGivenWithExactlyThoseSelected) {
  TestFolder folder;
  // The second folder name is not valid UTF-8, so the cases check that paths travel as raw bytes
  // and are never re-encoded.
  for (const char* name : {"photos", "caf\xe9 \xff", "other"})
    ASSERT_EQ(mkdir(folder.pathOf(name).constData(), 0755), 0) << name;
  for (const char* name : {"photos/a.jpg", "photos/b.jpg", "photos/.hidden", "other/c.jpg",
                           "caf\xe9 \xff/\xff.jpg", "notes.txt"})
    ASSERT_TRUE(folder.create(name)) << name;
  // Both links are relative: "link" leads to photos, and "photos/to-a" leads to a.jpg beside it.
  ASSERT_EQ(symlink("photos", folder.pathOf("link").constData()), 0);
  ASSERT_EQ(symlink("a.jpg", folder.pathOf("photos/to-a").constData()), 0);
  // Expected folders are the resolved path, because a slash, dots or a link in the argument must
  // all come out as the same photos folder.
  const QByteArray base = RealPath(folder.path());
  const QByteArray photos = base + "/photos";
  // This path is relative to the process's working directory, not to current; the case still
  // expects photos.
  const QByteArray relative =
      QFile::encodeName(QDir::current().relativeFilePath(QFile::decodeName(folder.path())));
  // Expected as the folder whenever no argument leads to an existing folder or file.
  const QByteArray current = "/the/current/folder";
  const QByteArray a = folder.pathOf("photos/a.jpg");
  const QByteArray b = folder.pathOf("photos/b.jpg");
  const QByteArray c = folder.pathOf("other/c.jpg");
  const QByteArray missing = folder.pathOf("photos/missing.jpg");

  // The first argument that leads to a folder, or to a listed file, fixes the folder. Selected
  // names keep argument order. leftOut keeps the argument exactly as given, whether it is missing,
  // hidden, in another folder, a second folder or empty.
  const struct {
    const char* label;
    std::vector<QByteArray> arguments;
    QByteArray folder;
    Names selected;
    Names leftOut;
  } cases[] = {
      {"no argument", {}, current, {}, {}},
      {"a folder", {folder.pathOf("photos")}, photos, {}, {}},
      {"a folder not UTF-8", {folder.pathOf("caf\xe9 \xff")}, base + "/caf\xe9 \xff", {}, {}},
      {"a folder with a slash", {folder.pathOf("photos/")}, photos, {}, {}},
      {"a folder with dots", {folder.pathOf("photos/../photos/.")}, photos, {}, {}},
      {"a link to a folder", {folder.pathOf("link")}, photos, {}, {}},
      {"a relative folder", {relative + "/photos"}, photos, {}, {}},
      {"a file", {a}, photos, {"a.jpg"}, {}},
      {"files of one folder", {b, a}, photos, {"b.jpg", "a.jpg"}, {}},
      {"a file not UTF-8",
       {folder.pathOf("caf\xe9 \xff/\xff.jpg")},
       base + "/caf\xe9 \xff",
       {"\xff.jpg"},
       {}},
      {"a link to a file keeps its own name", {folder.pathOf("photos/to-a")}, photos, {"to-a"}, {}},
      {"files of two folders", {a, c, b}, photos, {"a.jpg", "b.jpg"}, {c}},
      {"a missing path first", {missing, a}, photos, {"a.jpg"}, {missing}},
      {"only a missing path", {missing}, current, {}, {missing}},
      {"an empty argument", {""}, current, {}, {""}},
      {"a hidden file is no listed file",
       {a, folder.pathOf("photos/.hidden")},
       photos,
       {"a.jpg"},
       {folder.pathOf("photos/.hidden")}},
      {"a folder and the files in it", {folder.pathOf("photos"), a}, photos, {"a.jpg"}, {}},
      {"two folders",
       {folder.pathOf("photos"), folder.pathOf("other")},
       photos,
       {},
       {folder.pathOf("other")}},
      {"a name after -- that starts with -", {"--", "-x"}, current, {}, {"-x"}},
  };
  // Every case in this table opens a folder; only the folder and the two name lists differ.
  for (const auto& c : cases) {
    const CommandLine line = Read(c.arguments, current);
    EXPECT_EQ(line.ask, CommandLine::Ask::Open) << c.label;
    EXPECT_EQ(line.folder, c.folder) << c.label;
    EXPECT_EQ(line.selected, c.selected) << c.label;
    EXPECT_EQ(line.leftOut, c.leftOut) << c.label;
  }
}

// An option decides the outcome even after a folder ("/tmp" then "--help" asks for help), but an
// unknown option ends the reading first, so "-x" before "--help" is an error.
TEST(CommandLine, HelpVersionAndUnknownOptionsEndBeforeAnyFolder) {
  const struct {
    std::vector<QByteArray> arguments;
    CommandLine::Ask ask;
  } cases[] = {
      {{"--help"}, CommandLine::Ask::Help},         {{"-h"}, CommandLine::Ask::Help},
      {{"/tmp", "--help"}, CommandLine::Ask::Help}, {{"--version"}, CommandLine::Ask::Version},
      {{"--verbose"}, CommandLine::Ask::Error},     {{"-x", "--help"}, CommandLine::Ask::Error},
  };
  // The label uses front(), which every case here has.
  for (const auto& c : cases)
    EXPECT_EQ(Read(c.arguments, "/").ask, c.ask) << c.arguments.front().constData();
  EXPECT_EQ(Read({"--verbose"}, "/").error, "unknown option: --verbose");
}

}  // namespace
}  // namespace velloran
