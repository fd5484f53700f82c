// Paths of folders and of the program's own files.
#include "files/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

namespace velloran {

QByteArray CurrentFolderPath() {
  // The buffer starts at 4096 bytes and doubles while getcwd answers ERANGE: a 5,000-byte path
  // fails at 4096 and fits at 8192.
  QByteArray current(4096, '\0');
  while (getcwd(current.data(), static_cast<size_t>(current.size())) == nullptr) {
    // The current folder was removed, or lies above what this process may see.
    if (errno != ERANGE) return QByteArrayLiteral("/");
    current.resize(current.size() * 2);
  }
  // getcwd leaves the rest of the larger buffer as zeros; cutting at the string's length drops
  // them.
  current.truncate(static_cast<qsizetype>(qstrlen(current.constData())));
  return current;
}

QByteArray CleanFolderPath(const QByteArray& folder) {
  QByteArray absolute = folder;
  if (!absolute.startsWith('/')) absolute = CurrentFolderPath() + '/' + absolute;
  QList<QByteArray> levels;
  for (const QByteArray& level : absolute.split('/')) {
    if (level.isEmpty() || level == ".") continue;
    // A ".." with no level left above it is dropped, as at the root: "/../a" gives "/a", and
    // "a/./b/../c" from "/home" gives "/home/a/c".
    if (level == "..") {
      if (!levels.isEmpty()) levels.removeLast();
      continue;
    }
    levels.append(level);
  }
  QByteArray clean;
  for (const QByteArray& level : levels) clean += '/' + level;
  return clean.isEmpty() ? QByteArray("/") : clean;
}

QList<QByteArray> PathLevels(const QByteArray& folder) {
  QList<QByteArray> paths{QByteArray("/")};
  // Each slash after the first byte ends one folder above: "/a/b" finds the slash at 2 and adds
  // "/a", then the folder itself is added; "/" gives "/" alone.
  for (qsizetype slash = folder.indexOf('/', 1); slash > 0; slash = folder.indexOf('/', slash + 1))
    paths.append(folder.left(slash));
  if (folder != "/" && !folder.isEmpty()) paths.append(folder);
  return paths;
}

QByteArray ExecutablePath() {
  QByteArray path(4096, Qt::Uninitialized);
  for (;;) {
    // readlink writes no NUL and cuts a long target silently, so an answer that fills the whole
    // buffer may be cut: the buffer doubles and it reads again until the answer is shorter.
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return {};
    if (length < path.size()) return path.left(length);
    path.resize(path.size() * 2);
  }
}

QByteArray HomeFolderOfUser() {
  // sysconf answers -1 when it suggests no size, and 16384 bytes are used then; a buffer too small
  // makes getpwuid_r fail, which gives an empty path here.
  const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr)
    return {};
  // pw_dir points into buffer, so it is copied into the QByteArray before buffer is freed on
  // return.
  return found->pw_dir;
}

bool IsFolder(const QByteArray& path) {
  struct stat info {};
  return !path.contains('\0') && stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

PathKind KindOfPath(const QByteArray& path) {
  struct stat info {};
  if (path.isEmpty() || path.contains('\0') || stat(path.constData(), &info) != 0)
    return PathKind::Missing;
  if (S_ISDIR(info.st_mode)) return PathKind::Folder;
  return S_ISREG(info.st_mode) ? PathKind::File : PathKind::Other;
}

QByteArray ResolvedPath(const QByteArray& path) {
  if (path.contains('\0')) return {};
  const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.constData(), nullptr),
                                                             &std::free);
  return resolved != nullptr ? QByteArray(resolved.get()) : QByteArray();
}

bool MakeFolders(const QByteArray& folder) {
  if (folder.isEmpty() || folder.contains('\0')) return false;
  // Every level from the top down; one that exists already answers EEXIST and is left as it is.
  for (qsizetype slash = folder.indexOf('/', 1); slash > 0; slash = folder.indexOf('/', slash + 1))
    mkdir(folder.left(slash).constData(), 0700);
  mkdir(folder.constData(), 0700);
  return IsFolder(folder);
}

}  // namespace velloran
