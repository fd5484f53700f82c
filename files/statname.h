// Looking an entry of a held folder up by name, without following a link.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

namespace velloran {

inline bool StatName(int folder, const char* name, struct stat& info) {
  return fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0;
}

inline bool NameExists(int folder, const char* name) {
  struct stat info {};
  return StatName(folder, name, info);
}

}  // namespace velloran
