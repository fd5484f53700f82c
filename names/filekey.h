// Which file an entry is, told apart from every other file whatever name it has now.
#pragma once

#include <QtGlobal>

namespace velloran {

// A file as its file system numbers it: the device and the inode, and when it was made where
// the file system tells (a file made where one was removed may get the same inode number, never
// the same birth time). Files looked up all at once by reading their folder carry, instead of
// their own birth time, a time by which each surely was made: a file born later under the same
// number is another. Where the file system numbers its files only while the kernel holds them
// (a FUSE driver, the kernel's FAT and exFAT), a file looked up again may get another number:
// there it is told by its size alone, as some drivers also give a renamed file the time of its
// rename (a FAT stick through fusefat). Unknown (all zero) where it could not be looked up.
struct FileKey {
  quint64 device = 0;
  quint64 inode = 0;
  quint64 birth = 0;  // nanoseconds since 1970; 0 when unknown
  quint64 size = 0;
  qint64 modified = 0;      // nanoseconds since 1970; kept in the journal, not compared
  bool bornBy = false;      // birth is only a time by which the file was made
  bool numbersKept = true;  // the file system keeps a file's inode number for its life

  bool known() const { return device != 0 || inode != 0; }
  // One and the same file: on the same device, the same inode born at the same time (where both
  // know it; no later than the other's bound where one knows only that); where either was
  // numbered by a driver, the same size.
  friend bool operator==(const FileKey& a, const FileKey& b) {
    if (a.device != b.device) return false;
    if (!a.numbersKept || !b.numbersKept) return a.size == b.size;
    if (a.inode != b.inode) return false;
    if (a.birth == 0 || b.birth == 0 || (a.bornBy && b.bornBy)) return true;
    if (a.bornBy) return b.birth <= a.birth;
    if (b.bornBy) return a.birth <= b.birth;
    return a.birth == b.birth;
  }
};

// One read of a folder that gave each entry's inode number: which folder (its device and inode)
// and the time the read began, on the clock that stamps a change to the folder. Until the folder
// changes again, each of its names still leads to the number read.
struct FolderRead {
  quint64 device = 0;
  quint64 folder = 0;
  qint64 since = 0;  // nanoseconds since 1970; 0 where no numbers were read

  bool known() const { return since != 0; }
};

}  // namespace velloran
