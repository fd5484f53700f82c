// The held folder: every call relative to one open folder, so that nothing can reach a file
// outside it.
#include "files/folder.h"

#include "files/listing.h"
#include "files/statname.h"
#include "names/names.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <QList>
#include <cerrno>
#include <optional>
#include <utility>

namespace velloran {

namespace {

bool HasAsciiLetter(const char* name) {
  for (; *name != '\0'; ++name)
    if ((*name >= 'a' && *name <= 'z') || (*name >= 'A' && *name <= 'Z')) return true;
  return false;
}

QByteArray SwapAsciiCase(const QByteArray& name) {
  QByteArray swapped = name;
  for (char& c : swapped) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return swapped;
}

// Whether lookups in the folder ignore letter case, tried on the folder's own names: a name
// found again with its letters' case swapped is the same entry, unless the folder lists that
// spelling too. Nothing when the folder holds no name with a letter.
std::optional<bool> LooksUpCaseBlind(int folder, Listing& listing) {
  if (!listing.isOpen()) return std::nullopt;
  const auto lists = [&listing](const QByteArray& name) {
    listing.Rewind();
    while (const dirent* entry = listing.Next())
      if (name == entry->d_name) return true;
    return false;
  };
  // A few names, in case the first ones are held in both spellings.
  QList<QByteArray> candidates;
  while (candidates.size() < 8) {
    const dirent* entry = listing.Next();
    if (entry == nullptr) break;
    if (HasAsciiLetter(entry->d_name)) candidates << QByteArray(entry->d_name);
  }
  std::optional<bool> answer;
  for (const QByteArray& name : candidates) {
    const QByteArray swapped = SwapAsciiCase(name);
    if (!NameExists(folder, swapped.constData())) {
      if (errno == ENOENT && NameExists(folder, name.constData())) {
        answer = false;
        break;
      }
      continue;
    }
    if (!lists(swapped)) {
      answer = true;
      break;
    }
    answer = false;  // both spellings are listed, so two entries
  }
  return answer;
}

// The kernel's NTFS driver; the headers name only the older one's.
constexpr unsigned long kNtfs3Magic = 0x5346544e;

// File systems whose type says that they find names in any case: FAT, exFAT and SMB shares.
bool IsCaseBlindType(unsigned long type) {
  return type == MSDOS_SUPER_MAGIC || type == EXFAT_SUPER_MAGIC || type == CIFS_SUPER_MAGIC ||
         type == SMB2_SUPER_MAGIC;
}

// The answer of the file system's type, for a folder that has no name to try.
bool CaseBlindByType(int folder) {
  struct statfs info {};
  return fstatfs(folder, &info) == 0 && IsCaseBlindType(static_cast<unsigned long>(info.f_type));
}

}  // namespace

bool FolderIdentity::IsSameFolder(const FolderIdentity& other) const {
  if (!known() || device != other.device || inode != other.inode) return false;
  return !birthKnown || !other.birthKnown ||
         (birthSeconds == other.birthSeconds && birthNanoseconds == other.birthNanoseconds);
}

FolderPin::FolderPin(const Folder& folder) {
  if (!folder.isOpen()) return;
  fd_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (fd_ < 0) return;
  // Through the descriptor's own link, so that the watch is on the very folder held. Only the
  // folder's own removal is asked for: nothing else of what happens in it is ever queued.
  const QByteArray held = "/proc/self/fd/" + QByteArray::number(folder.descriptor());
  if (inotify_add_watch(fd_, held.constData(), IN_DELETE_SELF | IN_ONLYDIR) < 0) {
    close(fd_);
    fd_ = -1;
  }
}

FolderPin::~FolderPin() {
  if (fd_ >= 0) close(fd_);
}

FolderPin::FolderPin(FolderPin&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderPin& FolderPin::operator=(FolderPin&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FolderIdentity Folder::Identity() const {
  FolderIdentity identity;
  if (fd_ < 0) return identity;
  identity.device = device_;
  identity.inode = inode_;
  struct statx info {};
  if (statx(fd_, "", AT_EMPTY_PATH, STATX_BTIME | STATX_MNT_ID, &info) != 0) return identity;
  if ((info.stx_mask & STATX_BTIME) != 0) {
    identity.birthKnown = true;
    identity.birthSeconds = info.stx_btime.tv_sec;
    identity.birthNanoseconds = info.stx_btime.tv_nsec;
  }
  if ((info.stx_mask & STATX_MNT_ID) != 0) identity.mountId = static_cast<int>(info.stx_mnt_id);
  return identity;
}

Folder::Folder(const QByteArray& path) {
  if (path.isEmpty() || path.contains('\0')) return;
  fd_ = open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  struct stat info {};
  if (fd_ >= 0 && fstat(fd_, &info) == 0) {
    device_ = info.st_dev;
    inode_ = info.st_ino;
  } else if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
}

Folder::~Folder() {
  if (fd_ >= 0) close(fd_);
}

Folder::Folder(Folder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), device_(other.device_), inode_(other.inode_),
      noReplace_(other.noReplace_), hardLinks_(other.hardLinks_), caseBlind_(other.caseBlind_) {}

Folder& Folder::operator=(Folder&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    device_ = other.device_;
    inode_ = other.inode_;
    noReplace_ = other.noReplace_;
    hardLinks_ = other.hardLinks_;
    caseBlind_ = other.caseBlind_;
  }
  return *this;
}

bool Folder::IsCaseBlind() const {
  if (fd_ < 0) return false;
  if (caseBlind_ == Answer::Unknown) {
    Listing listing(*this);
    const std::optional<bool> found = LooksUpCaseBlind(fd_, listing);
    // Not kept: once the folder holds a name to try, that settles it.
    if (!found) return CaseBlindByType(fd_);
    caseBlind_ = *found ? Answer::Yes : Answer::No;
  }
  return caseBlind_ == Answer::Yes;
}

// Whether newName may be oldName's own file under another spelling, on a case-blind folder: the
// same letters in another case (no second entry can answer to them there), or the very inode
// of a file with one name (a file system whose case folding reaches further). Either way the
// change of case below only ever moves the file without replacing anything, so a wrong guess
// costs a put-back, never a file.
bool Folder::IsOtherSpelling(const QByteArray& oldName, const QByteArray& newName) const {
  struct stat old {};
  if (!StatName(fd_, oldName.constData(), old)) return false;
  if (SameLettersAnyCase(oldName, newName)) return true;
  struct stat found {};
  return StatName(fd_, newName.constData(), found) && found.st_dev == old.st_dev &&
         found.st_ino == old.st_ino && old.st_nlink <= 1;
}

Folder::NameLimit Folder::LongestName() const {
  struct statfs info {};
  if (fd_ < 0 || fstatfs(fd_, &info) != 0 || info.f_namelen <= 0) return {};
  const auto type = static_cast<unsigned long>(info.f_type);
  return {static_cast<qsizetype>(info.f_namelen),
          IsCaseBlindType(type) || type == kNtfs3Magic || type == FUSE_SUPER_MAGIC};
}

DeleteResult Folder::Delete(const QByteArray& name) const {
  if (!IsPlainName(name)) return DeleteResult::Refused;
  if (fd_ < 0) return DeleteResult::Failed;
  struct stat info {};
  if (fstatat(fd_, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) return DeleteResult::Failed;
  if (S_ISDIR(info.st_mode)) return DeleteResult::Refused;
  // Root may unlink anything, so the write bit is checked here rather than left to the kernel.
  if (!S_ISLNK(info.st_mode) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    return DeleteResult::ReadOnly;
  return unlinkat(fd_, name.constData(), 0) == 0 ? DeleteResult::Deleted : DeleteResult::Failed;
}

bool Folder::DeleteIfEmpty(const QByteArray& name) const {
  if (!IsPlainName(name) || fd_ < 0) return false;
  struct statx now {};
  return statx(fd_, name.constData(), AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC,
               STATX_TYPE | STATX_SIZE, &now) == 0 &&
         S_ISREG(now.stx_mode) && now.stx_size == 0 && unlinkat(fd_, name.constData(), 0) == 0;
}

FileKey Folder::FileOf(const char* name, bool folders) const {
  struct statx info {};
  if (fd_ < 0 ||
      statx(fd_, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
            STATX_TYPE | STATX_INO | STATX_BTIME | STATX_SIZE | STATX_MTIME, &info) != 0 ||
      (!folders && S_ISDIR(info.stx_mode)))
    return {};
  const auto nanoseconds = [](const statx_timestamp& time) {
    return static_cast<qint64>(time.tv_sec) * 1000000000 + time.tv_nsec;
  };
  FileKey file;
  file.device = makedev(info.stx_dev_major, info.stx_dev_minor);
  file.inode = info.stx_ino;
  if ((info.stx_mask & STATX_BTIME) != 0)
    file.birth = static_cast<quint64>(nanoseconds(info.stx_btime));
  file.size = info.stx_size;
  file.modified = nanoseconds(info.stx_mtime);
  file.numbersKept = KeepsFileNumbers();
  return file;
}

bool Folder::KeepsFileNumbers() const {
  if (numbersAnew_ == Answer::Unknown && fd_ >= 0) {
    // A FUSE driver, and the kernel's own FAT and exFAT drivers (FAT has no inode numbers to
    // keep), number a file as it is read in, anew after the kernel has let go of it.
    struct statfs system {};
    bool anew = false;
    if (fstatfs(fd_, &system) == 0) {
      switch (static_cast<unsigned long>(system.f_type)) {
        case FUSE_SUPER_MAGIC:
        case MSDOS_SUPER_MAGIC:  // vfat and msdos
        case EXFAT_SUPER_MAGIC:
          anew = true;
          break;
        default:
          break;
      }
    }
    numbersAnew_ = anew ? Answer::Yes : Answer::No;
  }
  return numbersAnew_ != Answer::Yes;
}

}  // namespace velloran
