// Where the settings file lives in a build that keeps it per user, and the first folder shown.
#include "app/settingslocation.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velloran {

namespace {

// folder + "/" + rest, with no doubled "/" where the folder ends in one.
QByteArray Below(QByteArray folder, const char* rest) {
  while (folder.endsWith('/')) folder.chop(1);
  return folder + '/' + rest;
}

QByteArray HomeFromPasswordDatabase() {
  const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr)
    return {};
  return found->pw_dir;
}

bool IsFolder(const QByteArray& path) {
  struct stat info {};
  return stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

QByteArray PerUserSettingsPath(const QByteArray& xdgConfigHome, const QByteArray& home) {
  // A relative HOME would put the settings under whatever folder the program started in.
  const QByteArray configFolder =
      xdgConfigHome.startsWith('/')
          ? xdgConfigHome
          : Below(home.startsWith('/') ? home : HomeFromPasswordDatabase(), ".config");
  return Below(configFolder, "velloran/velloran.ini");
}

bool MakeSettingsFolder(const QByteArray& settingsPath) {
  if (settingsPath.contains('\0')) return false;
  const qsizetype lastSlash = settingsPath.lastIndexOf('/');
  // A file in the root, or a bare name in the current folder: its folder is there already.
  if (lastSlash <= 0) return true;
  const QByteArray folder = settingsPath.left(lastSlash);
  // Every level from the top down; one that exists already answers EEXIST and is left as it is.
  for (qsizetype slash = folder.indexOf('/', 1); slash > 0; slash = folder.indexOf('/', slash + 1))
    mkdir(folder.left(slash).constData(), 0700);
  mkdir(folder.constData(), 0700);
  return IsFolder(folder);
}

QByteArray StartFolderFromArguments(int argc, const char* const argv[],
                                    const QByteArray& currentFolder) {
  if (argc != 2 || argv[1] == nullptr) return currentFolder;
  const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(argv[1], nullptr),
                                                              &std::free);
  if (resolved == nullptr) return currentFolder;
  const QByteArray folder(resolved.get());
  return IsFolder(folder) ? folder : currentFolder;
}

}  // namespace velloran
