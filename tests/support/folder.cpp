// A temporary folder for one test.
#include "tests/support/folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>
#include <QFile>
#include <algorithm>

namespace velloran::testing {

// Reads until read returns 0 at the end or -1 on error; an error simply ends the loop with
// whatever was read so far.
QByteArray ReadAll(int fd) {
  QByteArray result;
  char buffer[4096];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) result.append(buffer, got);
  return result;
}

// dir_ is declared before path_, so the temporary folder already exists when its path is encoded
// here.
TestFolder::TestFolder() : dir_(std::in_place), path_(QFile::encodeName(dir_->path())) {}

// With dir_ left empty, the destructor removes nothing.
TestFolder::TestFolder(QByteArray path) : path_(std::move(path)) {}

TestFolder::~TestFolder() {
  if (!dir_ || !dir_->isValid()) return;
  // FTW_DEPTH visits a folder's contents before the folder, so each remove meets an empty folder.
  // FTW_PHYS removes links themselves, not their targets. A nonzero return from remove stops the
  // walk.
  nftw(
      path().constData(),
      [](const char* entry, const struct stat*, int, struct FTW*) { return ::remove(entry); }, 16,
      FTW_DEPTH | FTW_PHYS);
}

QByteArray TestFolder::path() const { return path_; }

QByteArray TestFolder::pathOf(const QByteArray& name) const { return path() + '/' + name; }

bool TestFolder::create(const QByteArray& name) const { return create(name, name); }

// O_EXCL makes an existing name fail. A short write or a failed close unlinks the file, so a file
// is either made whole or not left behind.
bool TestFolder::create(const QByteArray& name, const QByteArray& contents) const {
  const int fd = open(pathOf(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const ssize_t written = write(fd, contents.constData(), static_cast<size_t>(contents.size()));
  const bool closed = close(fd) == 0;
  if (written == contents.size() && closed) return true;
  unlink(pathOf(name).constData());
  return false;
}

QByteArray TestFolder::contents(const QByteArray& name) const {
  const int fd = open(pathOf(name).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "<missing>";
  const QByteArray result = ReadAll(fd);
  close(fd);
  return result;
}

QList<QByteArray> TestFolder::names() const {
  QList<QByteArray> result;
  DIR* dir = opendir(path().constData());
  if (dir == nullptr) return result;
  while (dirent* entry = readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name != "." && name != "..") result << name;
  }
  closedir(dir);
  // Sorted by QByteArray's byte comparison, since readdir returns entries in no fixed order.
  std::sort(result.begin(), result.end());
  return result;
}

}  // namespace velloran::testing
