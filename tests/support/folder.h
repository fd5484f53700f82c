// A folder for one test, filled with exactly the files the case needs: a temporary one, or one
// the test made elsewhere (on a file system it mounted).
#pragma once

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>
#include <optional>

#include "tests/support/printers.h"

namespace velloran::testing {

// Everything left to read from an open file; the caller closes it.
QByteArray ReadAll(int fd);

class TestFolder {
 public:
  // A new temporary folder, removed with everything in it at the end.
  TestFolder();
  // The existing folder at path, left as it is at the end.
  explicit TestFolder(QByteArray path);
  // Removes a temporary folder by the bytes of its names: QTemporaryDir misses names that are
  // not valid UTF-8.
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  bool isValid() const { return dir_ ? dir_->isValid() : !path_.isEmpty(); }
  // The folder's path as the file services take it.
  QByteArray path() const;
  QByteArray pathOf(const QByteArray& name) const;
  // Creates a file whose contents are its own name, unless given; false when it could not be
  // made whole (a name already there included).
  bool create(const QByteArray& name) const;
  bool create(const QByteArray& name, const QByteArray& contents) const;
  QByteArray contents(const QByteArray& name) const;  // "<missing>" when there is no such file
  // Every entry of the folder, hidden ones too, sorted by bytes.
  QList<QByteArray> names() const;

 private:
  std::optional<QTemporaryDir> dir_;
  QByteArray path_;
};

}  // namespace velloran::testing
