// The folder list of the browser: the path from the root down to the current folder, one line
// per level, then the current folder's subfolders. Opening a line moves the list there.
#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QListView>

namespace velloran {

class FolderLineDelegate;

// The lines of the folder list. A subfolder's line keeps only its name; its path is put
// together when it is asked for, so a folder of 100,000 subfolders costs one list of names.
class FolderListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  // A line's folder path, raw bytes (a QByteArray).
  static constexpr int PathRole = Qt::UserRole;

  explicit FolderListModel(QObject* parent = nullptr);

  // Replaces every line: the path lines of folder (clean, see CleanFolderPath), then one line per
  // name of subfolderNames, which must already be in list order.
  void setFolder(const QByteArray& folder, QList<QByteArray> subfolderNames);

  // The line of the current folder: the last of the path lines.
  int currentFolderRow() const { return static_cast<int>(levels_.size()) - 1; }
  // A line's folder path, its text and its level (0 for the root); row must be a line's.
  QByteArray pathOf(int row) const;
  QByteArray textOf(int row) const;
  int levelOf(int row) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  QByteArray folder_;
  QList<QByteArray> levels_;  // the folders from the root down to folder_
  QList<QByteArray> subfolderNames_;
  QIcon folderIcon_;
};

class FolderList : public QListView {
  Q_OBJECT

 public:
  static constexpr int PathRole = FolderListModel::PathRole;

  explicit FolderList(QWidget* parent = nullptr);

  // Shows folder without announcing it; a relative path is taken from the current folder.
  void setDirectory(const QByteArray& folder);
  // Reads the current folder again, keeping the scroll position.
  void Reload();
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

  FolderListModel* model_;
  FolderLineDelegate* delegate_;
  QByteArray directory_;
};

}  // namespace velloran
