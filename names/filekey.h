// Which file an entry is, told apart from every other file whatever name it has now.
#pragma once

#include <QtGlobal>

namespace velloran {

// A file as its file system numbers it: the device and the inode, and when it was made where
// the file system tells (a file made where one was removed may get the same inode number, never
// the same birth time). Unknown (all zero) where it could not be looked up.
struct FileKey {
  quint64 device = 0;
  quint64 inode = 0;
  quint64 birth = 0;  // nanoseconds since 1970; 0 when unknown

  bool known() const { return device != 0 || inode != 0; }
  // One and the same file: the same device and inode, born at the same time where both know it.
  friend bool operator==(const FileKey& a, const FileKey& b) {
    return a.device == b.device && a.inode == b.inode &&
           (a.birth == 0 || b.birth == 0 || a.birth == b.birth);
  }
};

}  // namespace velloran
