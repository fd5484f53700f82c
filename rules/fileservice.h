// The file services every action goes through: existence test, rename that never overwrites,
// and delete that respects a read-only file.
#pragma once

#include <QByteArray>
#include <sys/types.h>

namespace velloran {

// True when something other than a folder exists at path; a link counts, even a dangling one.
bool FileExists(const QByteArray& path);

class Folder;

// What became of one rename; every result but Renamed left the file as it was.
enum class RenameResult {
  Renamed,
  TargetExists,  // another file already has the new name
  Refused,       // not a valid file name: refused before the disk was asked, or by the disk
  TooLong,       // the new name is longer than the file system allows
  Gone,          // the file is no longer there
  NotAllowed,    // the folder or the file may not be changed (permissions, read-only mount)
  Failed,        // any other refusal of the file system
};

// Renames folder/oldName to folder/newName without ever replacing another file, even when
// something creates newName at the same moment. A change of letter case only, where the file
// system sees both names as the same file, keeps the file and takes the new case.
RenameResult RenameFile(const QByteArray& folder, const QByteArray& oldName,
                        const QByteArray& newName);

enum class DeleteResult {
  Deleted,
  ReadOnly,  // no write bit in its mode: kept, as a read-only file is
  Refused,   // not one plain name, or a folder
  Failed,
};

// Removes folder/name for good (a link itself, never what it points to).
DeleteResult DeleteFile(const QByteArray& folder, const QByteArray& name);

// One folder held open from the moment it is listed: every call reaches only the files directly
// inside that very folder, even when it is renamed meanwhile or another folder takes its path,
// and a run of 100,000 files costs one system call per file more than nothing.
class Folder {
 public:
  // Holds nothing: every call fails.
  Folder() = default;
  // Holds the folder path leads to now (following links, as the file list's reading does).
  explicit Folder(const QByteArray& path);
  ~Folder();
  Folder(Folder&& other) noexcept;
  Folder& operator=(Folder&& other) noexcept;
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  // The descriptor held (opened with O_PATH), for reading the folder; -1 when none is.
  int descriptor() const { return fd_; }
  // True when path leads to the folder held, the same device and inode: false once it was
  // renamed away, or another folder or a link to one took its place.
  bool IsAt(const QByteArray& path) const;
  // Another hold on the same folder.
  Folder Duplicate() const;
  // True when both hold one and the same folder.
  bool IsSameFolder(const Folder& other) const {
    return isOpen() && other.isOpen() && device_ == other.device_ && inode_ == other.inode_;
  }
  // FileExists for a name directly inside this folder; false for anything that is not one
  // plain name.
  bool Exists(const QByteArray& name) const;
  RenameResult Rename(const QByteArray& oldName, const QByteArray& newName) const;
  DeleteResult Delete(const QByteArray& name) const;

 private:
  int fd_ = -1;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

}  // namespace velloran
