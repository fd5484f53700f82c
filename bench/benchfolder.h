// What the benches that time runs over a folder share: the clock, failing with a message, and
// making and removing a folder of empty files.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace velloran::bench {

using Clock = std::chrono::steady_clock;

inline double MillisecondsBetween(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

// Ends the bench, its name first in the message.
[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what.c_str());
  std::exit(1);
}

// A new folder at path holding an empty file of each name.
inline void MakeFolder(const QByteArray& path, const QList<QByteArray>& names) {
  if (mkdir(path.constData(), 0755) != 0) Fail("cannot create " + path.toStdString());
  const int folder = open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (const QByteArray& name : names) {
    const int fd = openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) Fail("cannot create " + name.toStdString());
    close(fd);
  }
  // What the making left dirty is written out now, so that no timed step pays for it.
  syncfs(folder);
  close(folder);
}

inline void RemoveFolder(const QByteArray& path) {
  QDir(QFile::decodeName(path)).removeRecursively();
}

}  // namespace velloran::bench
