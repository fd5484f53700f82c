// Reading a folder for the browser.
#include "platform/folderscan.h"

#include "rules/names.h"

#include <QString>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velloran {

namespace {

enum class EntryKind { File, Folder, Other };

// d_type saves a stat per entry; links, and file systems that leave d_type unknown, are looked at
// through the link, so a dangling link is neither a file nor a folder.
EntryKind KindOf(int folderFd, const dirent* entry) {
  switch (entry->d_type) {
    case DT_REG:
      return EntryKind::File;
    case DT_DIR:
      return EntryKind::Folder;
    case DT_LNK:
    case DT_UNKNOWN:
      break;
    default:
      return EntryKind::Other;
  }
  struct stat info {};
  if (fstatat(folderFd, entry->d_name, &info, 0) != 0) return EntryKind::Other;
  if (S_ISREG(info.st_mode)) return EntryKind::File;
  if (S_ISDIR(info.st_mode)) return EntryKind::Folder;
  return EntryKind::Other;
}

template <typename Keep>
QList<QByteArray> ReadNames(const QByteArray& folder, Keep keep) {
  QList<QByteArray> names;
  if (folder.isEmpty() || folder.contains('\0')) return names;
  DIR* dir = opendir(folder.constData());
  if (dir == nullptr) return names;
  const int folderFd = dirfd(dir);
  // An error part way through ends the scan with what was read so far.
  while (const dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    if (keep(name, KindOf(folderFd, entry))) names.append(QByteArray(name));
  }
  closedir(dir);
  SortCaseBlind(names);
  return names;
}

}  // namespace

QList<QByteArray> ReadFileNames(const QByteArray& folder) {
  return ReadNames(folder, [](const char* name, EntryKind kind) {
    return name[0] != '.' && kind == EntryKind::File;
  });
}

QList<QByteArray> ReadSubfolderNames(const QByteArray& folder) {
  return ReadNames(folder, [](const char*, EntryKind kind) { return kind == EntryKind::Folder; });
}

void SortCaseBlind(QList<QByteArray>& names) {
  // Folding each name once, not once per comparison, keeps a sort of 100,000 names quick.
  struct Keyed {
    QString key;
    qsizetype index;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(static_cast<size_t>(names.size()));
  for (qsizetype i = 0; i < names.size(); ++i)
    keyed.push_back({DisplayName(names[i]).toCaseFolded(), i});
  std::sort(keyed.begin(), keyed.end(), [&names](const Keyed& a, const Keyed& b) {
    const int order = a.key.compare(b.key);
    if (order != 0) return order < 0;
    return names[a.index] < names[b.index];
  });
  QList<QByteArray> sorted;
  sorted.reserve(names.size());
  for (const Keyed& k : keyed) sorted.append(std::move(names[k.index]));
  names = std::move(sorted);
}

QByteArray CleanFolderPath(const QByteArray& folder) {
  QByteArray absolute = folder;
  if (!absolute.startsWith('/')) {
    QByteArray current(4096, '\0');
    while (getcwd(current.data(), static_cast<size_t>(current.size())) == nullptr) {
      if (errno != ERANGE) {
        current = "/";
        break;
      }
      current.resize(current.size() * 2);
    }
    current.truncate(static_cast<qsizetype>(qstrlen(current.constData())));
    absolute = current + '/' + absolute;
  }
  QList<QByteArray> levels;
  for (const QByteArray& level : absolute.split('/')) {
    if (level.isEmpty() || level == ".") continue;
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
  for (qsizetype slash = folder.indexOf('/', 1); slash > 0; slash = folder.indexOf('/', slash + 1))
    paths.append(folder.left(slash));
  if (folder != "/" && !folder.isEmpty()) paths.append(folder);
  return paths;
}

QByteArray SubfolderPath(const QByteArray& folder, const QByteArray& name) {
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

}  // namespace velloran
