// Reading a folder for the browser.
#include "platform/folderscan.h"

#include "rules/names.h"

#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <string>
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

namespace {

bool IsAscii(const QByteArray& name) {
  return std::all_of(name.cbegin(), name.cend(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The first units of a key packed into one number that orders as the key does (a shorter key,
// padded with zeros, comes first as it does by itself), so most comparisons are one integer
// comparison.
std::uint64_t LeadingUnits(const std::string& key) {
  std::uint64_t packed = 0;
  for (size_t i = 0; i < 8; ++i)
    packed = packed << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  return packed;
}

std::uint64_t LeadingUnits(const QString& key) {
  std::uint64_t packed = 0;
  for (qsizetype i = 0; i < 4; ++i) packed = packed << 16 | (i < key.size() ? key[i].unicode() : 0u);
  return packed;
}

// Sorts names by the key foldedKey gives each, ties by the raw bytes. Each name is folded once,
// not once per comparison, and the sort moves small entries, not the keys.
template <typename Key, typename FoldedKey>
void SortByFoldedKey(QList<QByteArray>& names, FoldedKey foldedKey) {
  struct Entry {
    std::uint64_t leading;
    qsizetype index;
  };
  std::vector<Key> keys;
  std::vector<Entry> entries;
  keys.reserve(static_cast<size_t>(names.size()));
  entries.reserve(static_cast<size_t>(names.size()));
  for (qsizetype i = 0; i < names.size(); ++i) {
    keys.push_back(foldedKey(names[i]));
    entries.push_back({LeadingUnits(keys.back()), i});
  }
  std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    if (a.leading != b.leading) return a.leading < b.leading;
    const int order = keys[static_cast<size_t>(a.index)].compare(keys[static_cast<size_t>(b.index)]);
    if (order != 0) return order < 0;
    return names[a.index] < names[b.index];
  });
  QList<QByteArray> sorted;
  sorted.reserve(names.size());
  for (const Entry& entry : entries) sorted.append(std::move(names[entry.index]));
  names = std::move(sorted);
}

}  // namespace

void SortCaseBlind(QList<QByteArray>& names) {
  if (std::all_of(names.cbegin(), names.cend(), IsAscii)) {
    // Most folders: for ASCII text, case folding lowers A-Z and nothing else, and the order of
    // UTF-16 code units is the order of the bytes, so the keys can stay bytes.
    SortByFoldedKey<std::string>(names, [](const QByteArray& name) {
      std::string key(name.constData(), static_cast<size_t>(name.size()));
      for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      return key;
    });
    return;
  }
  SortByFoldedKey<QString>(
      names, [](const QByteArray& name) { return DisplayName(name).toCaseFolded(); });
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
