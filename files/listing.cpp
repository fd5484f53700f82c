// Reading folders.
#include "files/listing.h"

#include "names/order.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <string_view>
#include <vector>

namespace velloran {

namespace {

// A path holding a NUL byte would be cut short at it by opendir, so such a path, like an empty
// one, opens no folder and the Listing then gives no entries.
DIR* OpenPath(const QByteArray& path) {
  return path.isEmpty() || path.contains('\0') ? nullptr : opendir(path.constData());
}

// readdir hands back "." and ".." like any other entry; they are told apart by their bytes alone,
// so ".x" or "..." still count as names.
bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

template <typename Keep>
NameTable ReadSortedNames(Listing& listing, Keep keep) {
  // The kept names in the folder's order, then in list order: a run over 100,000 names between
  // system calls then reads memory in sequence, and a million names cost their bytes and four
  // more each.
  NameTable read;
  while (const dirent* entry = listing.Next())
    if (keep(entry->d_name, listing.KindOf(entry))) read.append(std::string_view(entry->d_name));
  // CaseBlindOrder gives indices into read; the second table is reserved to read's exact count and
  // bytes, so it never grows while the names are copied over in that order.
  const std::vector<size_t> order = CaseBlindOrder(read);
  NameTable names;
  names.reserve(read.size(), read.bytes());
  for (size_t index : order) names.append(read.view(static_cast<qsizetype>(index)));
  return names;
}

// KindOf has already followed links, so a link to a regular file counts as File here, while any
// name with a leading "." is left out whatever it is.
bool IsListedFile(const char* name, EntryKind kind) {
  return name[0] != '.' && kind == EntryKind::File;
}

bool IsSubfolder(const char*, EntryKind kind) { return kind == EntryKind::Folder; }

}  // namespace

Listing::Listing(const QByteArray& path) : dir_(OpenPath(path)) {}

Listing::Listing(const Folder& folder) : dir_(nullptr) {
  if (!folder.isOpen()) return;
  // Opening "." through the held descriptor gives a new descriptor of the same folder, so this
  // stream's position and its closedir never touch the Folder's own descriptor; fdopendir owns fd
  // only once it succeeds, hence the close on failure.
  const int fd = openat(folder.descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  dir_ = fdopendir(fd);
  if (dir_ == nullptr) close(fd);
}

Listing::~Listing() {
  if (dir_ != nullptr) closedir(dir_);
}

const dirent* Listing::Next() {
  if (dir_ == nullptr) return nullptr;
  const dirent* entry = readdir(dir_);
  while (entry != nullptr && IsDotOrDotDot(entry->d_name)) entry = readdir(dir_);
  return entry;
}

void Listing::Rewind() {
  if (dir_ != nullptr) rewinddir(dir_);
}

EntryKind Listing::KindOf(const dirent* entry) const {
  switch (entry->d_type) {
    case DT_REG:
      return EntryKind::File;
    case DT_DIR:
      return EntryKind::Folder;
    case DT_LNK:
    // A link, or a type the file system leaves unknown, falls through to fstatat with no flags,
    // which follows links: a link to a folder gives Folder, and a dangling link fails the call and
    // gives Other.
    case DT_UNKNOWN:
      break;
    default:
      return EntryKind::Other;
  }
  struct stat info {};
  if (fstatat(dirfd(dir_), entry->d_name, &info, 0) != 0) return EntryKind::Other;
  if (S_ISREG(info.st_mode)) return EntryKind::File;
  if (S_ISDIR(info.st_mode)) return EntryKind::Folder;
  return EntryKind::Other;
}

QList<QByteArray> ReadFileNames(const QByteArray& folder) {
  Listing listing(folder);
  return ReadSortedNames(listing, IsListedFile).toList();
}

NameTable ReadFileNames(const Folder& folder) {
  Listing listing(folder);
  return ReadSortedNames(listing, IsListedFile);
}

QList<QByteArray> ReadSubfolderNames(const QByteArray& folder) {
  Listing listing(folder);
  return ReadSortedNames(listing, IsSubfolder).toList();
}

NameTable ReadEntryNames(const Folder& folder) { return ReadEntries(folder).names; }

EntriesRead ReadEntries(const Folder& folder) {
  EntriesRead read;
  Listing listing(folder);
  while (const dirent* entry = listing.Next()) {
    read.names.append(std::string_view(entry->d_name));
    // A subfolder's number becomes 0; every other entry, links included, keeps the d_ino the
    // folder reports, with no stat per entry.
    read.numbers.push_back(entry->d_type == DT_DIR ? 0 : static_cast<quint64>(entry->d_ino));
  }
  read.names.shrink();
  return read;
}

}  // namespace velloran
