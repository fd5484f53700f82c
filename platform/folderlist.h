// The folder list of the browser: the path from the root down to the current folder, one line
// per level, then the current folder's subfolders. Opening a line moves the list there.
#pragma once

#include <QByteArray>
#include <QListWidget>

namespace velloran {

class FolderList : public QListWidget {
  Q_OBJECT

 public:
  // A line's folder path, raw bytes (a QByteArray).
  static constexpr int PathRole = Qt::UserRole;

  explicit FolderList(QWidget* parent = nullptr);

  // Shows folder without announcing it; a relative path is taken from the current folder.
  void setDirectory(const QByteArray& folder);
  // The current folder as an absolute path without "." or ".." levels.
  const QByteArray& Directory() const { return directory_; }

 signals:
  // The user opened this folder (click, double-click or Enter) and the list now shows it.
  void directoryOpened(const QByteArray& folder);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void openLine(const QModelIndex& index);

  QByteArray directory_;
};

}  // namespace velloran
