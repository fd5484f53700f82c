// A temporary folder for one test, filled with exactly the files the case needs.
#pragma once

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>

#include "tests/support/printers.h"

namespace velloran::testing {

// Everything left to read from an open file; the caller closes it.
QByteArray ReadAll(int fd);

class TestFolder {
 public:
  TestFolder();
  // Removes everything by its bytes: QTemporaryDir misses names that are not valid UTF-8.
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  bool isValid() const { return dir_.isValid(); }
  // The folder's path as the file services take it.
  QByteArray path() const;
  QByteArray pathOf(const QByteArray& name) const;
  // Creates a file whose contents are its own name, unless given.
  void create(const QByteArray& name) const;
  void create(const QByteArray& name, const QByteArray& contents) const;
  QByteArray contents(const QByteArray& name) const;  // "<missing>" when there is no such file
  // Every entry of the folder, hidden ones too, sorted by bytes.
  QList<QByteArray> names() const;

 private:
  QTemporaryDir dir_;
};

}  // namespace velloran::testing
