// The rename strategies of a held folder: the first way its file system supports of renaming a
// file without ever replacing another, and a change of letter case on a case-blind folder.
#include "files/folder.h"

#include "files/statname.h"
#include "names/names.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <optional>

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

RenameResult Folder::SetAside(const QByteArray& name, QByteArray& temporary) const {
  if (!IsPlainName(name)) return RenameResult::Refused;
  if (fd_ < 0) return RenameResult::Failed;
  RenameResult away = RenameResult::TargetExists;
  bool tagAlone = false;
  for (int attempt = 0; attempt < 4 && (away == RenameResult::TargetExists ||
                                        (away == RenameResult::TooLong && !tagAlone));
       ++attempt) {
    tagAlone = tagAlone || away == RenameResult::TooLong;
    temporary = TemporaryName(name, tagAlone);
    away = Move(name.constData(), temporary.constData());
  }
  return away;
}

RenameResult Folder::ChangeCaseThroughTemporaryName(const QByteArray& oldName,
                                                    const QByteArray& newName,
                                                    QByteArray* keptAs) const {
  QByteArray temporary;
  const RenameResult away = SetAside(oldName, temporary);
  if (away != RenameResult::Renamed) return away;
  const RenameResult result = Move(temporary.constData(), newName.constData());
  if (result == RenameResult::Renamed) return result;
  if (Move(temporary.constData(), oldName.constData()) == RenameResult::Renamed) return result;
  if (keptAs != nullptr) *keptAs = temporary;
  return RenameResult::KeptAside;
}

}  // namespace velloran
