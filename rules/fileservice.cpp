// File services on raw byte paths, all relative to one open folder so that nothing can reach a
// file outside it.
#include "rules/fileservice.h"

#include "rules/names.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace velloran {

namespace {

int RenameNoReplace(int folder, const char* oldName, const char* newName) {
  return static_cast<int>(
      syscall(SYS_renameat2, folder, oldName, folder, newName, RENAME_NOREPLACE));
}

// True when both names lead to one file that has no other name: only then can a rename between
// them be a change of spelling. Two hard links of one file stay two names.
bool SameFile(int folder, const char* first, const char* second) {
  struct stat a {};
  struct stat b {};
  return fstatat(folder, first, &a, AT_SYMLINK_NOFOLLOW) == 0 &&
         fstatat(folder, second, &b, AT_SYMLINK_NOFOLLOW) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino && a.st_nlink <= 1;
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
    : fd_(std::exchange(other.fd_, -1)), device_(other.device_), inode_(other.inode_) {}

Folder& Folder::operator=(Folder&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    device_ = other.device_;
    inode_ = other.inode_;
  }
  return *this;
}

Folder Folder::Duplicate() const {
  Folder copy;
  if (fd_ < 0) return copy;
  copy.fd_ = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  copy.device_ = device_;
  copy.inode_ = inode_;
  return copy;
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

RenameResult Folder::Rename(const QByteArray& oldName, const QByteArray& newName) const {
  if (!IsPlainName(oldName) || !IsPlainName(newName)) return RenameResult::Refused;
  if (fd_ < 0) return RenameResult::Failed;
  const char* from = oldName.constData();
  const char* to = newName.constData();

  if (RenameNoReplace(fd_, from, to) == 0) return RenameResult::Renamed;
  int error = errno;
  if (error == EINVAL || error == ENOSYS) {
    // The file system does not know the no-replace flag: a hard link fails on an existing
    // target just the same, and only then is the old name removed.
    if (linkat(fd_, from, fd_, to, 0) == 0) {
      if (unlinkat(fd_, from, 0) == 0) return RenameResult::Renamed;
      error = errno;
      unlinkat(fd_, to, 0);  // keep the file under its old name alone
      return RenameFailure(error);
    }
    error = errno;
  }
  if (error != EEXIST) return RenameFailure(error);
  // The target exists. When it is this very file under another spelling (a case-blind file
  // system), a plain rename changes the spelling and cannot lose anything.
  if (SameFile(fd_, from, to)) {
    if (oldName == newName) return RenameResult::Renamed;
    return renameat(fd_, from, fd_, to) == 0 ? RenameResult::Renamed : RenameFailure(errno);
  }
  return RenameResult::TargetExists;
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
