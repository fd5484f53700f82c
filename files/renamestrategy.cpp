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
#include <sys/sysmacros.h>
#include <sys/vfs.h>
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
    case ETXTBSY:
      return RenameResult::NotAllowed;
    case EROFS:
      return RenameResult::ReadOnly;
    case ENOSPC:
    case EDQUOT:
      return RenameResult::DiskFull;
    // A FUSE driver that ended, a volume taken away under its mount, a disk failing.
    case ENOTCONN:
    case ENODEV:
    case ENXIO:
    case EIO:
      return RenameResult::VolumeGone;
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

// Whether the folder's file system has no block or no file left (fusefat counts its free
// clusters as free files, and no blocks at all).
bool HasNoRoomLeft(int folder) {
  struct statfs info {};
  return fstatfs(folder, &info) == 0 &&
         ((info.f_blocks > 0 && info.f_bavail == 0) || (info.f_files > 0 && info.f_ffree == 0));
}

// The entry under name as the file system has it now, not as the kernel remembers it: a FUSE
// driver is asked again, so that what another program did a moment ago shows.
bool FreshStat(int folder, const char* name, struct statx& info) {
  return statx(folder, name, AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC,
               STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME, &info) == 0;
}

// The times a reservation is stamped with: an even second (FAT keeps no odd ones) in the seven
// weeks from 3 January 1980 UTC, a time no file of a user's is likely to have.
constexpr time_t kReservationTimes = 315705600;
constexpr time_t kReservationTimeSpan = time_t{1} << 22;

timespec NewReservationTime() {
  const auto half = static_cast<quint32>(kReservationTimeSpan / 2);
  return {kReservationTimes + 2 * static_cast<time_t>(QRandomGenerator::global()->bounded(half)),
          0};
}

// Whether an entry is an empty file stamped as a reservation; a day's margin either way, for a
// driver that keeps local time and shifts it by the time zone.
bool IsReservation(mode_t mode, off_t size, time_t modified) {
  constexpr time_t kDay = 24 * 60 * 60;
  return S_ISREG(mode) && size == 0 && modified >= kReservationTimes - kDay &&
         modified < kReservationTimes + kReservationTimeSpan + kDay;
}

// A path-only descriptor of the entry under a name, which opens nothing a FUSE driver sees. It
// tells later whether the name still leads to that entry, and keeps a FUSE driver, which
// numbers a file only while the kernel remembers it, from giving it another inode number
// meanwhile. Such a driver numbers each spelling of a name on its own, so on a case-blind
// folder the same number under the same spelling may be another file: what the entry held
// (its size and time of change) tells those apart too.
class HeldEntry {
 public:
  // What it holds is taken as the kernel remembers it, or, when fresh, as the file system
  // itself says now (one more call on FUSE, which then also serves as a look at the name).
  enum class Look { Remembered, Fresh };

  HeldEntry(int folder, const char* name, Look look = Look::Remembered)
      : fd_(openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC)) {
    if (fd_ >= 0 && !(look == Look::Fresh ? FreshLook() : fstat(fd_, &seen_) == 0)) {
      const int error = errno;
      close(fd_);
      fd_ = -1;
      errno = error;
    }
    error_ = fd_ >= 0 ? 0 : errno;
  }
  ~HeldEntry() {
    if (fd_ >= 0) close(fd_);
  }
  HeldEntry(const HeldEntry&) = delete;
  HeldEntry& operator=(const HeldEntry&) = delete;

  bool held() const { return fd_ >= 0; }
  // Why it could not be held.
  int error() const { return error_; }
  // What the entry held when it was held (or refreshed).
  const struct stat& seen() const { return seen_; }
  // Takes what the entry holds now as what it was, after a change of our own.
  void Refresh() {
    if (fd_ >= 0) fstat(fd_, &seen_);
  }

  // Whether name in folder leads to the held entry now, as the kernel knows it; what it leads
  // to goes to found.
  bool IsUnder(int folder, const char* name, struct stat& found) const {
    struct stat held {};
    return fd_ >= 0 && fstat(fd_, &held) == 0 && StatName(folder, name, found) &&
           found.st_dev == held.st_dev && found.st_ino == held.st_ino;
  }
  bool IsUnder(int folder, const char* name) const {
    struct stat found {};
    return IsUnder(folder, name, found);
  }

  // Whether the entry, when it was held, was an empty file stamped as a reservation.
  bool WasReservation() const {
    return IsReservation(seen_.st_mode, seen_.st_size, seen_.st_mtim.tv_sec);
  }

  // 0 when name leads to the held entry now, unchanged, as the file system itself says;
  // ESTALE when it leads to another entry or to none; else the error that kept the file system
  // from saying. What name leads to goes to now.
  int Compare(int folder, const char* name, struct statx& now) const {
    if (fd_ < 0) return error_ == ENOENT ? ESTALE : error_;
    if (!FreshStat(folder, name, now)) return errno == ENOENT ? ESTALE : errno;
    const bool same = makedev(now.stx_dev_major, now.stx_dev_minor) == seen_.st_dev &&
                      now.stx_ino == seen_.st_ino &&
                      (now.stx_mode & S_IFMT) == (seen_.st_mode & S_IFMT) &&
                      static_cast<off_t>(now.stx_size) == seen_.st_size &&
                      now.stx_mtime.tv_sec == seen_.st_mtim.tv_sec &&
                      static_cast<long>(now.stx_mtime.tv_nsec) == seen_.st_mtim.tv_nsec;
    return same ? 0 : ESTALE;
  }
  int Compare(int folder, const char* name) const {
    struct statx now {};
    return Compare(folder, name, now);
  }

 private:
  // Takes what the held entry holds as the file system says now.
  bool FreshLook() {
    struct statx now {};
    if (statx(fd_, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC,
              STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME, &now) != 0)
      return false;
    seen_.st_dev = makedev(now.stx_dev_major, now.stx_dev_minor);
    seen_.st_ino = now.stx_ino;
    seen_.st_mode = now.stx_mode;
    seen_.st_size = static_cast<off_t>(now.stx_size);
    seen_.st_mtim = {static_cast<time_t>(now.stx_mtime.tv_sec),
                     static_cast<long>(now.stx_mtime.tv_nsec)};
    return true;
  }

  int fd_;
  int error_ = 0;
  struct stat seen_ {};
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
    made_ = true;
    held_.emplace(folder, name);
    // Stamped with a time of its own, which tells it from another renamer's reservation of the
    // same name: on a case-blind FUSE folder that one can come under the same inode number,
    // empty too. The stamp also tells other renamers that this empty file is no file they
    // listed. (The kernel keeps what the driver stored, in whatever precision.) Both times:
    // exfat-fuse ignores a change of the modification time alone.
    // The file system answers the stamp with what the name leads to now, which the held entry
    // then holds: the stamp is also a look at the name, as fresh as a separate one.
    const timespec stamp = NewReservationTime();
    const timespec times[2] = {stamp, stamp};
    if (!held_->held()) return;
    if (utimensat(folder, name, times, AT_SYMLINK_NOFOLLOW) == 0) {
      held_->Refresh();
      stamped_ = true;
    } else {
      takenAway_ = errno == ENOENT;  // by another renamer already
    }
  }

  bool made() const { return made_; }

  // Renamed while the name still leads to this empty file; else why a rename over it would not
  // be over our own: TargetExists when another entry is there (or none: another program moved
  // it away), or what kept the file system from saying. Once stamped, the answer to the stamp
  // tells, without asking the disk again: the held entry holds our stamp only when the stamp
  // reached it, and is still empty only when nothing was written to it.
  RenameResult Check() const {
    if (takenAway_) return RenameResult::TargetExists;
    if (stamped_)
      return held_->WasReservation() ? RenameResult::Renamed : RenameResult::TargetExists;
    const int found = held_->Compare(folder_, name_);
    if (found == 0) return RenameResult::Renamed;
    return found == ESTALE ? RenameResult::TargetExists : RenameFailure(found);
  }

  // Removes the reservation, unless something else has taken its place meanwhile. False when
  // it may still be there: the disk refused to remove it, or could not be asked.
  bool Remove() const {
    if (!made_) return true;
    // What answered the stamp was no empty file of ours: another program's entry had taken the
    // name before the stamp reached it.
    if (stamped_ && !held_->WasReservation()) return true;
    const int found = held_->Compare(folder_, name_);
    if (found == ESTALE) return true;  // not ours any more
    return found == 0 && (unlinkat(folder_, name_, 0) == 0 || errno == ENOENT);
  }

 private:
  const int folder_;
  const char* const name_;
  bool made_ = false;
  bool takenAway_ = false;
  bool stamped_ = false;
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
                            RenameDetails* details) const {
  RenameDetails unasked;
  RenameDetails& found = details != nullptr ? *details : unasked;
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
    return ChangeCaseThroughTemporaryName(oldName, newName, found);
  const RenameResult result = Move(oldName.constData(), newName.constData(), found.leftBehind);
  // A file system whose case folding reaches further than Unicode's simple one.
  if (result == RenameResult::TargetExists && IsOtherSpelling(oldName, newName) && IsCaseBlind())
    return ChangeCaseThroughTemporaryName(oldName, newName, found);
  return result;
}

// Strategies 1 to 3 of Rename, each of which fails rather than replace anything.
RenameResult Folder::Move(const char* from, const char* to, QList<QByteArray>& leftBehind) const {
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
    if (!file.held()) return RenameFailure(file.error());
    if (linkat(fd_, from, fd_, to, 0) == 0) {
      hardLinks_ = Answer::Yes;
      if (flagUnsettled) noReplace_ = Answer::No;
      // Only a moment between the check and the unlink remains, as for a reservation below.
      if (!file.IsUnder(fd_, from) || unlinkat(fd_, from, 0) == 0) return RenameResult::Renamed;
      const int error = errno;
      // The file keeps its old name alone, unless the disk refuses that too.
      const int atNewName = file.Compare(fd_, to);
      if (atNewName != ESTALE && (atNewName != 0 || unlinkat(fd_, to, 0) != 0))
        leftBehind << QByteArray(to);
      return RenameFailure(error);
    }
    const int error = errno;
    if (!MayLackHardLinks(error)) return RenameFailure(error);
    linkRefused = error != EMLINK;
  }
  return MoveByReservation(from, to, flagUnsettled, linkRefused, leftBehind);
}

RenameResult Folder::MoveByReservation(const char* from, const char* to, bool flagUnsettled,
                                       bool linkRefused, QList<QByteArray>& leftBehind) const {
  // The entry the old name leads to as the rename begins, as the disk says now: the one file
  // it may move.
  const HeldEntry file(fd_, from, HeldEntry::Look::Fresh);
  if (!file.held()) return RenameFailure(file.error());
  // Another renamer's reservation under a spelling of the old name: the file listed is not there.
  if (file.WasReservation()) return RenameResult::Gone;
  const Reservation reservation(fd_, to);
  if (!reservation.made()) {
    const int error = errno;
    switch (error) {
      case ENOENT:  // exFAT through FUSE answers so for a name it refuses
        return NameExists(fd_, from) ? RenameResult::Refused : RenameResult::Gone;
      case EPERM:  // FAT through FUSE answers so for a name it refuses, or too long, or when full
        return HasNoRoomLeft(fd_) ? RenameResult::DiskFull : RenameResult::Refused;
      case EINVAL:
      case EILSEQ:
        return RenameResult::Refused;
      default:
        return RenameFailure(error);
    }
  }
  // A plain rename replaces whatever the new name leads to, so it goes ahead only while the
  // new name leads to our own empty reservation, as the disk said when it was stamped just
  // now: on a case-blind folder another renamer's spelling of a name can make it lead
  // elsewhere meanwhile (to a reservation of its own, or a file it moved there). Only the
  // moment between this last look and the rename remains, which no call closes without the
  // no-replace rename. The old name was looked at as the rename began, two calls earlier;
  // what it led to when the rename was carried out is looked at after it.
  RenameResult result = reservation.Check();
  if (result == RenameResult::Renamed) {
    if (renameat(fd_, from, fd_, to) == 0) {
      // By the time the rename was carried out, the old name may have led to another renamer's
      // reservation (made a moment ago, perhaps not stamped yet): an empty file where the file
      // held was not empty, or a stamped one. Moved so, it is removed again, which leaves the
      // new name free as it was and loses nothing; the file listed was not there.
      struct statx moved {};
      if (file.Compare(fd_, to, moved) == ESTALE && S_ISREG(moved.stx_mode) &&
          moved.stx_size == 0 &&
          (file.seen().st_size > 0 || IsReservation(moved.stx_mode, 0, moved.stx_mtime.tv_sec))) {
        if (unlinkat(fd_, to, 0) != 0) leftBehind << QByteArray(to);
        return RenameResult::Gone;
      }
      if (flagUnsettled) noReplace_ = Answer::No;
      // A link refused to one file says nothing once links have worked for another.
      if (linkRefused && hardLinks_ == Answer::Unknown) hardLinks_ = Answer::No;
      return RenameResult::Renamed;
    }
    result = RenameFailure(errno);
  }
  if (!reservation.Remove()) leftBehind << QByteArray(to);
  return result;
}

RenameResult Folder::SetAside(const QByteArray& name, QByteArray& temporary,
                              QList<QByteArray>* leftBehind) const {
  if (!IsPlainName(name)) return RenameResult::Refused;
  if (fd_ < 0) return RenameResult::Failed;
  QList<QByteArray> unasked;
  QList<QByteArray>& left = leftBehind != nullptr ? *leftBehind : unasked;
  RenameResult away = RenameResult::TargetExists;
  bool tagAlone = false;
  for (int attempt = 0; attempt < 4 && (away == RenameResult::TargetExists ||
                                        (away == RenameResult::TooLong && !tagAlone));
       ++attempt) {
    tagAlone = tagAlone || away == RenameResult::TooLong;
    temporary = TemporaryName(name, tagAlone);
    away = Move(name.constData(), temporary.constData(), left);
  }
  return away;
}

RenameResult Folder::ChangeCaseThroughTemporaryName(const QByteArray& oldName,
                                                    const QByteArray& newName,
                                                    RenameDetails& details) const {
  QByteArray temporary;
  const RenameResult away = SetAside(oldName, temporary, &details.leftBehind);
  if (away != RenameResult::Renamed) return away;
  const RenameResult result = Move(temporary.constData(), newName.constData(), details.leftBehind);
  if (result == RenameResult::Renamed) return result;
  const RenameResult back = Move(temporary.constData(), oldName.constData(), details.leftBehind);
  if (back == RenameResult::Renamed) return result;
  details.keptAs = temporary;
  // The cause the user can act on: a disk that turned read-only, went away or is full, at
  // whichever step it showed (our own reservation of the new name, left on a read-only disk,
  // takes the old name too); else what kept the file from its old name.
  const auto isCondition = [](RenameResult step) {
    return step == RenameResult::ReadOnly || step == RenameResult::VolumeGone ||
           step == RenameResult::DiskFull;
  };
  details.keptBecause = isCondition(back) || !isCondition(result) ? back : result;
  return RenameResult::KeptAside;
}

}  // namespace velloran
