// Driving the real main window over a test folder, and taking a snapshot of what a folder holds
// so that a test can show that no file was lost or overwritten.
#pragma once

#include "app/Unit1.h"
#include "tests/support/controls.h"
#include "tests/support/folder.h"
#include "tests/support/modal.h"
#include "widgets/filelist.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace velloran::testing {

using Names = QList<QByteArray>;

// The version record the test windows are made with.
inline const QByteArray kTestVersionRecord =
    "ProductName=Velloran\nFileVersion=1.0.0.6\nLegalCopyright=(C) 2026 Us\n"
    "Website=https://velloran.example.org\n";

// What one entry of a folder is, seen without following links: a file's contents, a link's
// target, or a mark for a folder or anything else.
QByteArray Describe(const QByteArray& path);

// Every entry of a folder (hidden ones too) with its description, by name.
QMap<QByteArray, QByteArray> Snapshot(const QByteArray& folder);

// The old and new names of every row of an open preview dialog's grid, as bytes.
QList<std::pair<QByteArray, QByteArray>> PreviewRows(QWidget* dialog);

// Runs call on the UI thread and waits until it has run: a run's hooks are called on the run's
// own thread, and only the UI thread may touch a window.
void OnUiThread(const std::function<void()>& call);

// The main window over a test folder of its own, with its settings in a folder of their own.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(settingsFolder_.isValid() && folder_.isValid()); }

  QString settingsPath() const { return settingsFolder_.path() + "/velloran.ini"; }
  void writeSettings(const QByteArray& bytes) const;
  QByteArray readSettings() const;

  TForm1& open(const QByteArray& folder);
  TForm1& open() { return open(folder_.path()); }
  FileList& files() { return form_->fileList(); }
  Names listed();
  void selectAll() { files().SelectAll(); }

  // Presses "Actions...", chooses a menu item and lets fill drive the dialog that opens; returns
  // once the action, its run over the files included, is over. What the report window showed
  // after the run, if one opened, is in report_.
  void runAction(const char* item, std::function<void(QWidget*)> fill);

  TestFolder folder_;
  QTemporaryDir settingsFolder_;
  ReportSeen report_;
  // Where open() tells the window its settings are, when not settingsPath().
  QByteArray settingsFile_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace velloran::testing
