// Reading a folder for the browser.
#include "platform/folderscan.h"

#include "rules/names.h"

#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <string>
#include <string_view>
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

bool IsAscii(std::string_view name) {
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

// The positions of names in order of the key foldedKey gives each, ties by the raw bytes. Each
// name is folded once, not once per comparison, and the sort moves small entries, not the keys.
template <typename Key, typename FoldedKey>
std::vector<size_t> OrderByFoldedKey(const std::vector<std::string_view>& names,
                                     FoldedKey foldedKey) {
  struct Entry {
    std::uint64_t leading;
    size_t index;
  };
  std::vector<Key> keys;
  std::vector<Entry> entries;
  keys.reserve(names.size());
  entries.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    keys.push_back(foldedKey(names[i]));
    entries.push_back({LeadingUnits(keys.back()), i});
  }
  // std::string_view compares its bytes as unsigned, as QByteArray does.
  std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    if (a.leading != b.leading) return a.leading < b.leading;
    const int order = keys[a.index].compare(keys[b.index]);
    if (order != 0) return order < 0;
    return names[a.index] < names[b.index];
  });
  std::vector<size_t> order;
  order.reserve(entries.size());
  for (const Entry& entry : entries) order.push_back(entry.index);
  return order;
}

// The positions of names in case-blind order (see SortCaseBlind).
std::vector<size_t> CaseBlindOrder(const std::vector<std::string_view>& names) {
  if (std::all_of(names.cbegin(), names.cend(), IsAscii)) {
    // Most folders: for ASCII text, case folding lowers A-Z and nothing else, and the order of
    // UTF-16 code units is the order of the bytes, so the keys can stay bytes.
    return OrderByFoldedKey<std::string>(names, [](std::string_view name) {
      std::string key(name);
      for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      return key;
    });
  }
  return OrderByFoldedKey<QString>(names, [](std::string_view name) {
    return DisplayName(QByteArray::fromRawData(name.data(), static_cast<qsizetype>(name.size())))
        .toCaseFolded();
  });
}

template <typename Keep>
QList<QByteArray> ReadNames(DIR* dir, Keep keep) {
  QList<QByteArray> names;
  if (dir == nullptr) return names;
  const int folderFd = dirfd(dir);
  // The kept names one after another, and where each one ends.
  std::string read;
  std::vector<size_t> ends;
  // An error part way through ends the scan with what was read so far.
  while (const dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    if (!keep(name, KindOf(folderFd, entry))) continue;
    read.append(name);
    ends.push_back(read.size());
  }
  closedir(dir);

  std::vector<std::string_view> views;
  views.reserve(ends.size());
  for (size_t i = 0, start = 0; i < ends.size(); start = ends[i++])
    views.emplace_back(read.data() + start, ends[i] - start);
  // Made in list order, the names lie in memory in the order every action walks them: a run over
  // 100,000 names between system calls then reads memory in sequence, not all over the heap.
  names.reserve(static_cast<qsizetype>(views.size()));
  for (size_t index : CaseBlindOrder(views))
    names.append(QByteArray(views[index].data(), static_cast<qsizetype>(views[index].size())));
  return names;
}

}  // namespace

namespace {

DIR* OpenFolder(const QByteArray& folder) {
  return folder.isEmpty() || folder.contains('\0') ? nullptr : opendir(folder.constData());
}

bool IsListedFile(const char* name, EntryKind kind) {
  return name[0] != '.' && kind == EntryKind::File;
}

bool IsSubfolder(const char*, EntryKind kind) { return kind == EntryKind::Folder; }

}  // namespace

QList<QByteArray> ReadFileNames(const QByteArray& folder) {
  return ReadNames(OpenFolder(folder), IsListedFile);
}

QList<QByteArray> ReadFileNames(const Folder& folder) {
  return ReadNames(folder.OpenListing(), IsListedFile);
}

QList<QByteArray> ReadSubfolderNames(const QByteArray& folder) {
  return ReadNames(OpenFolder(folder), IsSubfolder);
}

QByteArray CurrentFolderPath() {
  QByteArray current(4096, '\0');
  while (getcwd(current.data(), static_cast<size_t>(current.size())) == nullptr) {
    // The current folder was removed, or lies above what this process may see.
    if (errno != ERANGE) return QByteArrayLiteral("/");
    current.resize(current.size() * 2);
  }
  current.truncate(static_cast<qsizetype>(qstrlen(current.constData())));
  return current;
}

void SortCaseBlind(QList<QByteArray>& names) {
  std::vector<std::string_view> views;
  views.reserve(static_cast<size_t>(names.size()));
  for (const QByteArray& name : names)
    views.emplace_back(name.constData(), static_cast<size_t>(name.size()));
  const std::vector<size_t> order = CaseBlindOrder(views);
  QList<QByteArray> sorted;
  sorted.reserve(names.size());
  for (size_t index : order) sorted.append(std::move(names[static_cast<qsizetype>(index)]));
  names = std::move(sorted);
}

QByteArray CleanFolderPath(const QByteArray& folder) {
  QByteArray absolute = folder;
  if (!absolute.startsWith('/')) absolute = CurrentFolderPath() + '/' + absolute;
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
