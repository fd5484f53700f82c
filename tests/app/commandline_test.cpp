// Which folder the command line opens.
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

// Canonical path of a folder of the test, as the system resolves it.
QByteArray RealPath(const QByteArray& path) {
  char* resolved = realpath(path.constData(), nullptr);
  const QByteArray result = resolved != nullptr ? QByteArray(resolved) : QByteArray();
  std::free(resolved);
  return result;
}

TEST(StartFolderFromArguments, OpensTheOneArgumentWhenItIsAnExistingFolder) {
  TestFolder folder;
  for (const char* name : {"photos", "caf\xe9 \xff"})
    ASSERT_EQ(mkdir(folder.pathOf(name).constData(), 0755), 0) << name;
  folder.create("notes.txt");
  ASSERT_EQ(symlink("photos", folder.pathOf("link").constData()), 0);
  const QByteArray base = RealPath(folder.path());
  const QByteArray photos = base + "/photos";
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
