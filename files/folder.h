// The folder an action works in, held for the length of the action: rename that never replaces
// a file on any file system (camera cards and USB sticks through FUSE included), and delete that
// respects a read-only file.
#pragma once

#include "names/filekey.h"

#include <sys/types.h>
#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace velloran {

// What became of one rename; every result but Renamed left the file as it was.
enum class RenameResult {
  Renamed,
  TargetExists,  // another file already has the new name
  Refused,       // not a valid file name: refused before the disk was asked, or by the disk
  TooLong,       // the new name is longer than the file system allows
  Gone,          // the file is no longer there
  NotAllowed,    // the folder or the file may not be changed (permissions, an immutable file)
  Failed,        // any other refusal of the file system
  // A change of letter case was interrupted: while the file stood under a temporary name, it
  // could neither go on to its new name nor back to its old one (another program took the
  // name, or the disk turned read-only). The file is kept, contents and all, in the same folder
  // under that temporary name: its old name followed by ".velloran-" and six hex digits.
  KeptAside,
  DiskFull,    // the disk has no room for the new name
  ReadOnly,    // the disk is read-only: mounted so, or turned so (a stick's switch, an error)
  VolumeGone,  // the volume answers no more: unplugged, its driver ended, or failing (EIO)
};

// What a rename leaves for the report besides its result: where a file kept aside is, and every
// name the rename made that it could not remove again.
struct RenameDetails {
  // For KeptAside: the temporary name, and why the file could not go back to its old name
  // (TargetExists when another file took the name meanwhile).
  QByteArray keptAs;
  RenameResult keptBecause = RenameResult::TargetExists;
  // An empty reservation of a new or a temporary name, or a second name of the file, left
  // because the disk refused to remove it (or could no longer be asked).
  QList<QByteArray> leftBehind;
};

// How a folder's renames are carried out without ever replacing a file, the first of these that
// its file system supports.
enum class RenameStrategy {
  Unknown,          // no rename has settled it yet
  NoReplaceRename,  // renameat2 with RENAME_NOREPLACE
  LinkAndUnlink,    // a hard link under the new name, then the old name removed
  Reservation,      // the new name created empty first, then a plain rename over that file
};

// Which folder a path led to when it was looked at: enough to tell later whether the path still
// leads to that very folder, without holding it open (which would keep its volume busy).
struct FolderIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  // When the file system tells it: a folder made where one was removed may get the same inode
  // number, never the same birth time.
  bool birthKnown = false;
  qint64 birthSeconds = 0;
  quint32 birthNanoseconds = 0;
  // The mount it was reached through, as the mount table numbers it; -1 when unknown.
  int mountId = -1;

  bool known() const { return device != 0 || inode != 0; }
  // True when both are known and are one and the same folder.
  bool IsSameFolder(const FolderIdentity& other) const;
};

class Folder;

// Keeps the kernel's record of one folder in memory for as long as it lives, through an inotify
// watch, which unlike a descriptor does not keep the folder's volume busy: a file system that
// numbers its files as they are looked up (FUSE drivers such as exfat-fuse, once the kernel has
// let go of a folder) then gives the folder the same inode number each time, so that its identity
// can be checked again later. Holds nothing where the system has no watch to spare.
class FolderPin {
 public:
  FolderPin() = default;
  explicit FolderPin(const Folder& folder);
  ~FolderPin();
  FolderPin(FolderPin&& other) noexcept;
  FolderPin& operator=(FolderPin&& other) noexcept;
  FolderPin(const FolderPin&) = delete;
  FolderPin& operator=(const FolderPin&) = delete;

  bool holds() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

enum class DeleteResult {
  Deleted,
  ReadOnly,  // no write bit in its mode: kept, as a read-only file is
  Refused,   // not one plain name, or a folder
  Failed,
};

// One folder held open for as long as an action works in it (held longer, it would keep its
// volume busy): every call reaches only the files directly inside that very folder, even when
// it is renamed meanwhile or another folder takes its path, and a run of 100,000 files costs
// one system call per file more than nothing where the file system has the no-replace rename.
//
// A Folder learns what its file system supports as it goes (see Rename) and keeps it for its
// life, so it is used from one thread at a time.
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
  // The folder held; unknown (all zero) when none is.
  FolderIdentity Identity() const;
  // The descriptor held (opened with O_PATH); -1 when none is.
  int descriptor() const { return fd_; }
  // True when this folder's file system finds a name whatever its letter case (FAT, exFAT, NTFS
  // mounted with ignore_case, a case-folding ext4 folder). Worked out once, on first use, by
  // looking a name of the folder up with the case of its letters swapped. While the folder holds
  // no name with an ASCII letter, the type of the file system answers instead (FAT, exFAT and
  // SMB shares yes, everything else no, a FUSE mount included, since its type does not say
  // which driver serves it). There a change of the case of other letters alone (é to É) is
  // answered TargetExists on a case-blind FUSE mount.
  bool IsCaseBlind() const;

  struct NameLimit {
    qsizetype longest = 255;
    bool inUtf16Units = false;
  };
  // The longest name the folder's file system takes (255 bytes when it does not say). The file
  // systems of Windows disks, camera cards and shares count it in UTF-16 units, and one behind
  // FUSE may be any file system: those are taken at the count of units, and the disk has the
  // last word when a file is renamed.
  NameLimit LongestName() const;

  // Renames without ever replacing anything, by the first strategy the file system supports:
  // the no-replace rename; where the kernel or the file system lacks that flag, a hard link and
  // the removal of the old name; where there are no hard links either (FAT and exFAT through
  // FUSE), the new name is reserved by creating it empty, exclusively, and the file is renamed
  // over that reservation, which is removed again if the rename fails. What failed is
  // remembered, so each later rename goes straight to the strategy that works.
  // Before that plain rename, the old name must still lead to the file it led to when the
  // rename began, and the new name to the reservation, still empty: on a case-blind folder
  // another renamer's spelling of a name can make either lead elsewhere meanwhile, and the file
  // is then left as it is (Gone, or TargetExists).
  // A change of letter case alone on a case-blind folder goes through a unique temporary name
  // beside the file, by two such renames; should the second fail, the file is put back under
  // its old name (KeptAside when even that cannot be done: details then tell where it is).
  // A name the file system refuses (FAT refuses ? * : < > | " \) is Refused, on every strategy.
  RenameResult Rename(const QByteArray& oldName, const QByteArray& newName,
                      RenameDetails* details = nullptr) const;
  // Moves name out of the way to a temporary name beside it that no other entry has (the name
  // followed by ".velloran-" and six hex digits, or the tag alone where the file system takes no
  // name that long), by the strategy of Rename, so never over another file: a temporary name
  // found taken is tried again with another tag. The name used goes to temporary; every name
  // made and left behind, to leftBehind when given.
  RenameResult SetAside(const QByteArray& name, QByteArray& temporary,
                        QList<QByteArray>* leftBehind = nullptr) const;
  // The strategy this folder's renames use, once a rename has settled it.
  RenameStrategy Strategy() const;
  // The file name leads to, without following a link; unknown when nothing does, or when it is
  // a folder and folders are not asked for.
  FileKey FileOf(const char* name, bool folders = false) const;
  // Whether the file system keeps a file's inode number for the file's life (not a FUSE
  // driver, nor the kernel's FAT or exFAT, which may number a file anew each time the kernel
  // reads it in).
  bool KeepsFileNumbers() const;
  // Removes name for good (a link itself, never what it points to).
  DeleteResult Delete(const QByteArray& name) const;
  // Removes name while it is an empty file (a reservation an earlier rename left), as the disk
  // says now; true when it did.
  bool DeleteIfEmpty(const QByteArray& name) const;

 private:
  // What was found out about the file system, once it was.
  enum class Answer : signed char { Unknown, Yes, No };

  // The rename strategies (files/renamestrategy.cpp).
  // Each adds to leftBehind the names it made and could not remove.
  RenameResult Move(const char* from, const char* to, QList<QByteArray>& leftBehind) const;
  RenameResult MoveByReservation(const char* from, const char* to, bool flagUnsettled,
                                 bool linkRefused, QList<QByteArray>& leftBehind) const;
  RenameResult ChangeCaseThroughTemporaryName(const QByteArray& oldName, const QByteArray& newName,
                                              RenameDetails& details) const;
  bool IsOtherSpelling(const QByteArray& oldName, const QByteArray& newName) const;

  int fd_ = -1;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  mutable Answer noReplace_ = Answer::Unknown;  // has the no-replace rename
  mutable Answer hardLinks_ = Answer::Unknown;  // has hard links
  mutable Answer caseBlind_ = Answer::Unknown;
  mutable Answer numbersAnew_ = Answer::Unknown;  // its files are numbered as they are read in
};

}  // namespace velloran
