// The file list of the browser: the files of one folder, sorted case-blind, several of them
// selectable at once. Entries are the names' raw bytes; the screen shows them decoded.
#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QListView>

#include "files/folder.h"
#include "files/folderwatch.h"
#include "names/nametable.h"

namespace velloran {

class MountTableWatch;
class RowSelectionModel;

class FileListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  // The entry's raw bytes (a QByteArray).
  static constexpr int NameBytesRole = Qt::UserRole;

  explicit FileListModel(QObject* parent = nullptr);

  // Replaces every entry; names must already be in list order.
  void setNames(NameTable names);
  // In one block: a million entries cost their bytes and four more each.
  const NameTable& names() const { return names_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  // Looked up the first time a row of that type is drawn, then kept.
  QIcon iconFor(const QByteArray& name) const;

  NameTable names_;
  mutable QHash<QByteArray, QIcon> iconsByExtension_;
};

class FileList : public QListView {
  Q_OBJECT

 public:
  explicit FileList(QWidget* parent = nullptr);

  // Reads the folder path leads to now and shows its files, nothing selected, noting which
  // folder it was; also used to re-read it. Nothing is held open afterwards, so the list never
  // keeps a volume busy.
  void setDirectory(const QByteArray& folder);
  // The current folder exactly as it was given.
  const QByteArray& Directory() const { return directory_; }
  // Which folder was listed; unknown when the path led to none.
  const FolderIdentity& ListedIdentity() const { return identity_; }
  // Opens the folder that was listed, for an action to work on it rather than on the path: held
  // until the Folder goes. Holds nothing when the path no longer leads to that very folder.
  Folder OpenListedFolder() const;

  int count() const;
  // The entry's text, raw bytes; empty for an index outside the list.
  QByteArray Items(int i) const;
  bool Selected(int i) const;
  void setSelected(int i, bool selected);
  int GetSelCount() const;
  void SelectAll();
  void SelectNone();
  void InvertSelection();
  // The selected entries from the first to the last, in list order: a copy.
  QList<QByteArray> SelectedNames() const;
  // The same in one block, as a batch's plan takes them.
  NameTable SelectedNameTable() const;
  // The indexes of the selected entries, ascending.
  QList<int> SelectedRows() const;
  // Re-reads what the current folder's path leads to: emptied, refilled in order, nothing
  // selected.
  void Refresh();
  // Re-reads it keeping what the user had: the files still there stay selected, the current
  // entry and the scroll position stay where they were.
  void Reload();
  // Not watching the folder while the program's own run changes it: the run brings the list up
  // to date itself. Watching resumes when the pause ends, or at the next read of the folder.
  class WatchPause {
   public:
    explicit WatchPause(FileList& list) : list_(list) { list_.watch_->Pause(); }
    ~WatchPause() { list_.ResumeWatch(); }
    WatchPause(const WatchPause&) = delete;
    WatchPause& operator=(const WatchPause&) = delete;

   private:
    FileList& list_;
  };
  // True when another program changed the folder since it was last read.
  bool ChangedSinceRead() const { return changedSinceRead_; }
  // Selects exactly the entries of these names; names not listed are ignored.
  void SelectNames(const QList<QByteArray>& names);
  // Takes these entries out of the list without looking at the disk; the others keep their
  // order and their selection. Rows outside the list, and repeats, are ignored.
  void DeleteEntries(const QList<int>& rows);

 signals:
  // Another program changed the folder's entries (or the folder went away): a burst is told
  // once, after it settled. The list itself stays as it is until it is read again.
  void changedOnDisk();
  // The volume holding the listed folder was unmounted (lazily detached included): once per
  // listing, as soon as the mount table says so.
  void volumeGone(const QByteArray& folder);

 private:
  void ResumeWatch();
  // Whether the mount the folder was listed through is still in the mount table.
  void checkVolume();

  FileListModel* model_;
  RowSelectionModel* selection_;
  QByteArray directory_;
  FolderIdentity identity_;
  // Keeps the listed folder's inode number what it was, without keeping its volume busy.
  FolderPin pin_;
  FolderWatch* watch_;
  MountTableWatch* mountWatch_;
  bool changedSinceRead_ = false;
  bool volumeGoneTold_ = false;
};

}  // namespace velloran
