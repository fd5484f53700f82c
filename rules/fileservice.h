// The file services every action goes through: existence test, rename that never overwrites,
// and delete that respects a read-only file.
#pragma once

#include <QByteArray>

namespace velloran {

// True when something other than a folder exists at path; a link counts, even a dangling one.
bool FileExists(const QByteArray& path);

class Folder;

enum class RenameResult {
  Renamed,
  TargetExists,  // another file already has the new name; nothing changed
  Refused,       // the new name is not one plain name; nothing was asked of the disk
  Failed,        // the file system refused (name too long, file gone, folder read-only, ...)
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

// One folder held open for a whole run of renames or deletions: every call reaches only the
// files directly inside it, even if the folder is renamed meanwhile, and a run of 100,000 files
// costs one system call per file more than nothing.
class Folder {
 public:
  explicit Folder(const QByteArray& path);
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  // FileExists for a name directly inside this folder; false for anything that is not one
  // plain name.
  bool Exists(const QByteArray& name) const;
  RenameResult Rename(const QByteArray& oldName, const QByteArray& newName) const;
  DeleteResult Delete(const QByteArray& name) const;

 private:
  int fd_;
};

}  // namespace velloran
