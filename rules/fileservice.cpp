// File services on raw byte paths, all relative to one open folder so that nothing can reach a
// file outside it.
#include "rules/fileservice.h"

#include "rules/names.h"

#include <QList>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <optional>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>

namespace velloran {

namespace {

int RenameNoReplace(int folder, const char* oldName, const char* newName) {
  return static_cast<int>(
      syscall(SYS_renameat2, folder, oldName, folder, newName, RENAME_NOREPLACE));
}

// The reason a rename was refused, from the error the file system gave.
RenameResult RenameFailure(int error) {
  switch (error) {
    case EEXIST:
    case ENOTEMPTY:
      return RenameResult::TargetExists;
    case ENAMETOOLONG:
      return RenameResult::TooLong;
    case ENOENT:
      return RenameResult::Gone;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return RenameResult::NotAllowed;
    case EINVAL:
    case EILSEQ:
      return RenameResult::Refused;
    default:
      return RenameResult::Failed;
  }
}

bool StatName(int folder, const char* name, struct stat& info) {
  return fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool NameExists(int folder, const char* name) {
  struct stat info {};
  return StatName(folder, name, info);
}

// What a hard link that failed says about the file system: these errors are what FAT, exFAT and
// other file systems without hard links answer (EPERM also comes for a file that may not be
// linked, so it settles nothing once a link has worked).
bool MayLackHardLinks(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

// A path-only descriptor of the entry under a name, which opens nothing a FUSE driver sees. It
// tells later whether the name still leads to that entry, and keeps a FUSE driver, which
// numbers a file only while the kernel remembers it, from giving it another inode number
// meanwhile.
class HeldEntry {
 public:
  HeldEntry(int folder, const char* name)
      : fd_(openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC)) {}
  ~HeldEntry() {
    if (fd_ >= 0) close(fd_);
  }
  HeldEntry(const HeldEntry&) = delete;
  HeldEntry& operator=(const HeldEntry&) = delete;

  bool held() const { return fd_ >= 0; }

  // Whether name in folder leads to the held entry now; what it leads to goes to found.
  bool IsUnder(int folder, const char* name, struct stat& found) const {
    struct stat held {};
    return fd_ >= 0 && fstat(fd_, &held) == 0 && StatName(folder, name, found) &&
           found.st_dev == held.st_dev && found.st_ino == held.st_ino;
  }
  bool IsUnder(int folder, const char* name) const {
    struct stat found {};
    return IsUnder(folder, name, found);
  }

 private:
  const int fd_;
};

// The reservation of a new name: an empty file created under it exclusively, and held from then
// on. mknod makes a regular file without opening it (one call, and no open file for a FUSE
// driver to hide away when it is renamed over); shares that refuse it still create a file
// through open.
class Reservation {
 public:
  // made() tells whether the name was had; errno says why not.
  Reservation(int folder, const char* name) : folder_(folder), name_(name) {
    if (mknodat(folder, name, S_IFREG | 0600, 0) != 0) {
      if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP) return;
      const int fd = openat(folder, name, O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd < 0) return;
      close(fd);
    }
    held_.emplace(folder, name);
  }

  bool made() const { return held_.has_value(); }

  // Removes the reservation, unless something else has taken its place meanwhile (one that
  // could not be held stays: an empty file loses nothing).
  void Remove() const {
    struct stat now {};
    if (held_ && held_->IsUnder(folder_, name_, now) && S_ISREG(now.st_mode) && now.st_size == 0)
      unlinkat(folder_, name_, 0);
  }

 private:
  const int folder_;
  const char* const name_;
  std::optional<HeldEntry> held_;
};

// True when both names are the same letters in any case: compared code point by code point
// under the same case folding as the case-blind search (a byte that is not valid UTF-8 only
// equals itself). ASCII names are settled without a copy, since every rename asks.
bool SameLettersAnyCase(const QByteArray& first, const QByteArray& second) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  if (std::equal(first.cbegin(), first.cend(), second.cbegin(), second.cend(),
                 [&](char a, char b) { return lower(a) == lower(b); }))
    return true;
  const auto ascii = [](const QByteArray& name) {
    return std::all_of(name.cbegin(), name.cend(), [](char c) { return (c & 0x80) == 0; });
  };
  if (ascii(first) && ascii(second)) return false;
  return CaseFoldedName(first) == CaseFoldedName(second);
}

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
std::optional<bool> LooksUpCaseBlind(int folder, DIR* dir) {
  if (dir == nullptr) return std::nullopt;
  const auto lists = [dir](const QByteArray& name) {
    rewinddir(dir);
    while (const dirent* entry = readdir(dir))
      if (name == entry->d_name) return true;
    return false;
  };
  // A few names, in case the first ones are held in both spellings.
  QList<QByteArray> candidates;
  while (candidates.size() < 8) {
    const dirent* entry = readdir(dir);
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
  closedir(dir);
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

// A name beside oldName that nothing else uses, to hold a file for a moment: the old name (cut
// to leave room, never inside a UTF-8 sequence) with a random tag, so that a file that has to
// stay there is still found by its name; or, where the file system takes no name that long,
// the tag alone.
QByteArray TemporaryName(const QByteArray& oldName, bool tagAlone) {
  constexpr qsizetype kMostKept = 200;
  const quint32 random = QRandomGenerator::global()->bounded(0x1000000u);
  const QByteArray tag = "velloran-" + QByteArray::number(random, 16).rightJustified(6, '0');
  if (tagAlone) return tag;
  const auto continues = [&](qsizetype at) {
    return at < oldName.size() && (static_cast<unsigned char>(oldName[at]) & 0xC0) == 0x80;
  };
  qsizetype kept = std::min(oldName.size(), kMostKept);
  while (kept > 0 && continues(kept)) --kept;
  return oldName.first(kept) + '.' + tag;
}

}  // namespace

bool FileExists(const QByteArray& path) {
  struct stat info {};
  return !path.contains('\0') && lstat(path.constData(), &info) == 0 && !S_ISDIR(info.st_mode);
}

RenameResult RenameFile(const QByteArray& folder, const QByteArray& oldName,
                        const QByteArray& newName) {
  return Folder(folder).Rename(oldName, newName);
}

DeleteResult DeleteFile(const QByteArray& folder, const QByteArray& name) {
  return Folder(folder).Delete(name);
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
    : fd_(std::exchange(other.fd_, -1)),
      device_(other.device_),
      inode_(other.inode_),
      noReplace_(other.noReplace_),
      hardLinks_(other.hardLinks_),
      caseBlind_(other.caseBlind_) {}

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

Folder Folder::Duplicate() const {
  Folder copy;
  if (fd_ < 0) return copy;
  copy.fd_ = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  copy.device_ = device_;
  copy.inode_ = inode_;
  copy.noReplace_ = noReplace_;
  copy.hardLinks_ = hardLinks_;
  copy.caseBlind_ = caseBlind_;
  return copy;
}

DIR* Folder::OpenListing() const {
  if (fd_ < 0) return nullptr;
  const int fd = openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) close(fd);
  return dir;
}

bool Folder::IsAt(const QByteArray& path) const {
  struct stat info {};
  return fd_ >= 0 && !path.isEmpty() && !path.contains('\0') &&
         stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_dev == device_ && info.st_ino == inode_;
}

bool Folder::Exists(const QByteArray& name) const {
  struct stat info {};
  return fd_ >= 0 && IsPlainName(name) &&
         fstatat(fd_, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(info.st_mode);
}

bool Folder::IsTaken(const QByteArray& oldName, const QByteArray& newName) const {
  if (fd_ < 0 || !IsPlainName(newName) || !NameExists(fd_, newName.constData())) return false;
  if (!IsPlainName(oldName)) return true;
  if (newName == oldName) return false;
  return !(IsOtherSpelling(oldName, newName) && IsCaseBlind());
}

bool Folder::IsCaseBlind() const {
  if (fd_ < 0) return false;
  if (caseBlind_ == Answer::Unknown) {
    const std::optional<bool> found = LooksUpCaseBlind(fd_, OpenListing());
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

RenameStrategy Folder::Strategy() const {
  if (noReplace_ == Answer::Yes) return RenameStrategy::NoReplaceRename;
  if (noReplace_ == Answer::No && hardLinks_ == Answer::Yes) return RenameStrategy::LinkAndUnlink;
  if (noReplace_ == Answer::No && hardLinks_ == Answer::No) return RenameStrategy::Reservation;
  return RenameStrategy::Unknown;
}

RenameResult Folder::Rename(const QByteArray& oldName, const QByteArray& newName,
                            QByteArray* keptAs) const {
  if (!IsPlainName(oldName) || !IsPlainName(newName)) return RenameResult::Refused;
  if (fd_ < 0) return RenameResult::Failed;
  if (oldName == newName)
    return NameExists(fd_, oldName.constData()) ? RenameResult::Renamed : RenameResult::Gone;
  // On a case-blind folder the new name answers for the file itself, so no strategy can go
  // straight there: a plain rename is no way either (where both spellings show one inode, the
  // kernel takes it for a rename of a file onto itself and changes nothing), and once the file
  // has gone, a reservation of the new name would be found under the old one and renamed onto
  // itself. The file goes through a name of its own.
  if (SameLettersAnyCase(oldName, newName) && IsCaseBlind())
    return ChangeCaseThroughTemporaryName(oldName, newName, keptAs);
  const RenameResult result = Move(oldName.constData(), newName.constData());
  // A file system whose case folding reaches further than Unicode's simple one.
  if (result == RenameResult::TargetExists && IsOtherSpelling(oldName, newName) && IsCaseBlind())
    return ChangeCaseThroughTemporaryName(oldName, newName, keptAs);
  return result;
}

// Strategies 1 to 3 of Rename, each of which fails rather than replace anything.
RenameResult Folder::Move(const char* from, const char* to) const {
  // EINVAL from the no-replace rename means either that the flag is not supported or that the
  // name is not (vfat, which knows the flag, refuses "a?b" so). The first fallback that accepts
  // the name settles which.
  bool flagUnsettled = false;
  if (noReplace_ != Answer::No) {
    if (RenameNoReplace(fd_, from, to) == 0) {
      noReplace_ = Answer::Yes;
      return RenameResult::Renamed;
    }
    const int error = errno;
    if (error == ENOSYS)
      noReplace_ = Answer::No;
    else if (error == EINVAL && noReplace_ == Answer::Unknown)
      flagUnsettled = true;
    else
      return RenameFailure(error);
  }

  bool linkRefused = false;
  if (hardLinks_ != Answer::No) {
    // The file is held, so that each of its names is unlinked only while it still leads to it:
    // a file another program put under the old name meanwhile (an editor saving over it) stays.
    const HeldEntry file(fd_, from);
    if (!file.held()) return RenameFailure(errno);
    if (linkat(fd_, from, fd_, to, 0) == 0) {
      hardLinks_ = Answer::Yes;
      if (flagUnsettled) noReplace_ = Answer::No;
      // Only a moment between the check and the unlink remains, as for a reservation below.
      if (!file.IsUnder(fd_, from) || unlinkat(fd_, from, 0) == 0) return RenameResult::Renamed;
      const int error = errno;
      if (file.IsUnder(fd_, to)) unlinkat(fd_, to, 0);  // keep the file under its old name alone
      return RenameFailure(error);
    }
    const int error = errno;
    if (!MayLackHardLinks(error)) return RenameFailure(error);
    linkRefused = error != EMLINK;
  }
  return MoveByReservation(from, to, flagUnsettled, linkRefused);
}

RenameResult Folder::MoveByReservation(const char* from, const char* to, bool flagUnsettled,
                                       bool linkRefused) const {
  const Reservation reservation(fd_, to);
  if (!reservation.made()) {
    const int error = errno;
    switch (error) {
      case ENOENT:  // exFAT through FUSE answers so for a name it refuses
        return NameExists(fd_, from) ? RenameResult::Refused : RenameResult::Gone;
      case EPERM:  // FAT through FUSE answers so for a name it refuses, or for one too long
      case EINVAL:
      case EILSEQ:
        return RenameResult::Refused;
      default:
        return RenameFailure(error);
    }
  }
  // The new name is ours now, so a plain rename over it loses nothing: only a program that
  // deleted this empty file it did not make, and put a file of its own there, in the moment
  // between the two calls, could lose that file.
  if (renameat(fd_, from, fd_, to) == 0) {
    if (flagUnsettled) noReplace_ = Answer::No;
    // A link refused to one file says nothing once links have worked for another.
    if (linkRefused && hardLinks_ == Answer::Unknown) hardLinks_ = Answer::No;
    return RenameResult::Renamed;
  }
  const int error = errno;
  reservation.Remove();
  return RenameFailure(error);
}

RenameResult Folder::ChangeCaseThroughTemporaryName(const QByteArray& oldName,
                                                    const QByteArray& newName,
                                                    QByteArray* keptAs) const {
  QByteArray temporary;
  RenameResult away = RenameResult::TargetExists;
  bool tagAlone = false;
  for (int attempt = 0; attempt < 4 && (away == RenameResult::TargetExists ||
                                        (away == RenameResult::TooLong && !tagAlone));
       ++attempt) {
    tagAlone = tagAlone || away == RenameResult::TooLong;
    temporary = TemporaryName(oldName, tagAlone);
    away = Move(oldName.constData(), temporary.constData());
  }
  if (away != RenameResult::Renamed) return away;
  const RenameResult result = Move(temporary.constData(), newName.constData());
  if (result == RenameResult::Renamed) return result;
  if (Move(temporary.constData(), oldName.constData()) == RenameResult::Renamed) return result;
  if (keptAs != nullptr) *keptAs = temporary;
  return RenameResult::KeptAside;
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

}  // namespace velloran
