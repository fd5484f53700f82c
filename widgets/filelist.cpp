// The file list of the browser.
#include "widgets/filelist.h"

#include "files/listing.h"
#include "files/mounttable.h"
#include "names/names.h"
#include "widgets/focusframe.h"
#include "widgets/linedelegate.h"
#include "widgets/rowselection.h"

#include <QApplication>
#include <QItemSelection>
#include <QMimeDatabase>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <algorithm>

namespace velloran {

namespace {

// kIconSize sets the view's icon size and kLineHeight is handed to the LineDelegate.
constexpr int kIconSize = 16;
constexpr int kLineHeight = 16;

}  // namespace

FileListModel::FileListModel(QObject* parent) : QAbstractListModel(parent) {}

// A reset, so views and the selection model drop every index into the old table at once.
void FileListModel::setNames(NameTable names) {
  beginResetModel();
  names_ = std::move(names);
  endResetModel();
}

// A flat list: only the invisible root has rows.
int FileListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(names_.size());
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= names_.size()) return {};
  // The row's bytes serve the display text and the icon. NameBytesRole hands back the bytes
  // themselves, not the display text.
  const QByteArray name = names_.borrowed(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return DisplayName(name);
    case Qt::DecorationRole:
      return iconFor(name);
    case NameBytesRole:
      return names_.at(index.row()).toByteArray();
    default:
      return {};
  }
}

// The extension is the part after the last dot, in lower case. A dot at position 0 counts as none,
// so ".profile" is treated like a name without a dot. For "Photo.JPG", dot is 5 and the extension
// is "jpg". Each extension is looked up once and then served from the cache.
QIcon FileListModel::iconFor(const QByteArray& name) const {
  const qsizetype dot = name.lastIndexOf('.');
  const QByteArray extension = dot > 0 ? LowerCase(name.mid(dot + 1)) : QByteArray();
  const auto cached = iconsByExtension_.constFind(extension);
  if (cached != iconsByExtension_.constEnd()) return *cached;

  const QIcon fallback = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
  // A made-up name such as "file.jpg" lets the MIME database match by extension alone, so no file
  // is opened.
  const QString sample = extension.isEmpty() ? QStringLiteral("file")
                                             : QStringLiteral("file.") + DisplayName(extension);
  const QMimeType type = QMimeDatabase().mimeTypeForFile(sample, QMimeDatabase::MatchExtension);
  // The type's own theme icon is tried first, then its generic icon, then the style's plain file
  // icon.
  const QIcon icon =
      QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), fallback));
  iconsByExtension_.insert(extension, icon);
  return icon;
}

FileList::FileList(QWidget* parent)
    : QListView(parent), model_(new FileListModel(this)),
      selection_(new RowSelectionModel(model_, this)), watch_(new FolderWatch(this)),
      mountWatch_(new MountTableWatch(this)) {
  // A change on disk marks the listing as stale before the signal goes out.
  connect(watch_, &FolderWatch::changed, this, [this] {
    changedSinceRead_ = true;
    emit changedOnDisk();
  });
  connect(mountWatch_, &MountTableWatch::changed, this, &FileList::checkVolume);
  setModel(model_);
  // setModel created a default selection model. setSelectionModel does not delete the old one, so
  // it is deleted here once replaced by the per-row model.
  QItemSelectionModel* defaultSelection = selectionModel();
  setSelectionModel(selection_);
  delete defaultSelection;
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Every line is as tall as the first: the view never asks 100,000 rows for their size.
  setUniformItemSizes(true);
  setItemDelegate(new LineDelegate(kLineHeight, 0, this));
  // Small icons: a list view would otherwise take the larger list-view icon size.
  setIconSize(QSize(kIconSize, kIconSize));
  ShowFocusWhenNoLineDoes(this);
}

void FileList::setDirectory(const QByteArray& folder) {
  directory_ = folder;
  const Folder listed(folder);
  identity_ = listed.Identity();
  pin_ = FolderPin(listed);
  // A new folder may be reported gone once, whatever happened to the last one.
  volumeGoneTold_ = false;
  // Watched before it is read, so that no change falls between the two.
  watch_->Watch(folder);
  changedSinceRead_ = false;
  // The names listed go before the folder is read again, so that a folder of a million files is
  // not held twice.
  model_->setNames({});
  model_->setNames(ReadFileNames(listed));
  scrollToTop();
}

// The folder is opened by path again. When the path now leads to a different folder from the one
// listed, an empty Folder is returned.
Folder FileList::OpenListedFolder() const {
  Folder folder(directory_);
  return folder.Identity().IsSameFolder(identity_) ? std::move(folder) : Folder();
}

// Runs on each mount table change. When no entry carries the listed folder's mount id any more,
// volumeGone is emitted once. A negative id is never checked.
void FileList::checkVolume() {
  if (volumeGoneTold_ || identity_.mountId < 0) return;
  for (const MountEntry& mount : ParseMountInfo(ReadMountTable()))
    if (mount.mountId == identity_.mountId) return;
  volumeGoneTold_ = true;
  emit volumeGone(directory_);
}

int FileList::count() const { return static_cast<int>(model_->names().size()); }

// Out-of-range rows, such as -1 when there is no current index, give empty bytes.
QByteArray FileList::Items(int i) const {
  if (i < 0 || i >= count()) return {};
  return model_->names().at(i).toByteArray();
}

// The flag vector is bounds-checked before it is read, so any index is accepted.
bool FileList::Selected(int i) const {
  const std::vector<bool>& selected = selection_->selectedRowFlags();
  return i >= 0 && static_cast<size_t>(i) < selected.size() && selected[i];
}

// Goes through select so that views and signals follow. Rows out of range are ignored.
void FileList::setSelected(int i, bool selected) {
  if (i < 0 || i >= count()) return;
  selectionModel()->select(model_->index(i),
                           selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

int FileList::GetSelCount() const {
  const std::vector<bool>& selected = selection_->selectedRowFlags();
  return static_cast<int>(std::count(selected.begin(), selected.end(), true));
}

// One range and one ClearAndSelect, so the whole selection is a single command. An empty list is
// left alone, as index(-1) would be invalid.
void FileList::SelectAll() {
  if (count() == 0) return;
  selectionModel()->select(QItemSelection(model_->index(0), model_->index(count() - 1)),
                           QItemSelectionModel::ClearAndSelect);
}

void FileList::SelectNone() { selectionModel()->clearSelection(); }

// Every flag is flipped and the result set in one go, instead of issuing a Toggle per row.
void FileList::InvertSelection() {
  std::vector<bool> inverted = selection_->selectedRowFlags();
  inverted.flip();
  selection_->setSelectedRowFlags(inverted);
}

QList<QByteArray> FileList::SelectedNames() const {
  const QList<int> rows = SelectedRows();
  QList<QByteArray> names;
  names.reserve(rows.size());
  for (int row : rows) names.append(Items(row));
  return names;
}

// Room for every selected name and, at most, all the listing's bytes is reserved up front. The
// table is shrunk once filled.
NameTable FileList::SelectedNameTable() const {
  const std::vector<bool>& selected = selection_->selectedRowFlags();
  const NameTable& all = model_->names();
  const int total = qMin(count(), static_cast<int>(selected.size()));
  NameTable names;
  names.reserve(GetSelCount(), all.bytes());
  for (int row = 0; row < total; ++row)
    if (selected[row]) names.append(all.view(row));
  names.shrink();
  return names;
}

// Rows come out in increasing order, within both the listing and the flags.
QList<int> FileList::SelectedRows() const {
  const std::vector<bool>& selected = selection_->selectedRowFlags();
  QList<int> rows;
  rows.reserve(GetSelCount());
  const int total = qMin(count(), static_cast<int>(selected.size()));
  for (int row = 0; row < total; ++row)
    if (selected[row]) rows.append(row);
  return rows;
}

// A plain re-read: the model reset drops the selection and the current row.
void FileList::Refresh() { setDirectory(directory_); }

void FileList::ResumeWatch() {
  // Read meanwhile (a rename re-reads its folder), the folder is watched already.
  if (!watch_->IsWatching()) watch_->Watch(directory_);
}

// Selection and current row are kept by name, not by row, because a re-read may add or remove
// names before them. The scroll position is saved before setDirectory scrolls to the top.
void FileList::Reload() {
  const QList<QByteArray> selected = SelectedNames();
  const QByteArray current = Items(currentIndex().row());
  const bool hadCurrent = currentIndex().isValid();
  const int scrollPosition = verticalScrollBar()->value();
  setDirectory(directory_);
  SelectNames(selected);
  if (hadCurrent) {
    const NameTable& names = model_->names();
    const QByteArrayView wanted(current);
    for (int row = 0; row < count(); ++row) {
      if (names.at(row) != wanted) continue;
      // The first row with the same name becomes current. NoUpdate leaves the restored selection
      // as it is.
      selectionModel()->setCurrentIndex(model_->index(row), QItemSelectionModel::NoUpdate);
      break;
    }
  }
  // Lays out the new rows now, so the scroll bar's range covers them before the old value is set.
  // Otherwise the value would be clamped to the range of the empty listing.
  executeDelayedItemsLayout();
  verticalScrollBar()->setValue(scrollPosition);
}

// One set lookup per row keeps this O(n). Duplicate names and names no longer listed do no harm.
void FileList::SelectNames(const QList<QByteArray>& names) {
  const QSet<QByteArray> wanted(names.cbegin(), names.cend());
  std::vector<bool> rows(static_cast<size_t>(count()), false);
  for (int row = 0; row < count(); ++row)
    rows[row] = wanted.contains(model_->names().borrowed(row));
  selection_->setSelectedRowFlags(rows);
}

// Rows out of range or given twice are ignored. When no valid row remains, nothing changes.
void FileList::DeleteEntries(const QList<int>& rows) {
  const int total = count();
  std::vector<bool> removed(static_cast<size_t>(total), false);
  bool any = false;
  for (int row : rows) {
    if (row < 0 || row >= total) continue;
    removed[row] = true;
    any = true;
  }
  if (!any) return;

  // Removing row by row would make the model move every persistent index (each selected run
  // holds two) once per row; one reset and one new selection cost O(n) in all.
  std::vector<bool> selected = selection_->selectedRowFlags();
  // The flags may be shorter than the listing. Padding them makes selected[row] valid for every
  // row.
  selected.resize(static_cast<size_t>(total), false);
  const int current = currentIndex().row();
  int newCurrent = -1;
  NameTable kept;
  kept.reserve(total, model_->names().bytes());
  std::vector<bool> keptSelected;
  keptSelected.reserve(static_cast<size_t>(total));
  for (int row = 0; row < total; ++row) {
    // newCurrent is taken before a removed row is skipped. If the current row goes, the next kept
    // row inherits it: with rows 0 to 4, current 2 and row 2 removed, old row 3 becomes current at
    // index 2.
    if (row == current) newCurrent = static_cast<int>(kept.size());
    if (removed[row]) continue;
    kept.append(model_->names().view(row));
    keptSelected.push_back(selected[row]);
  }
  const int scrollPosition = verticalScrollBar()->value();
  model_->setNames(std::move(kept));
  selection_->setSelectedRowFlags(keptSelected);
  // The current row was the last and was removed, so the new last row takes its place.
  if (newCurrent >= count()) newCurrent = count() - 1;
  if (newCurrent >= 0)
    selectionModel()->setCurrentIndex(model_->index(newCurrent), QItemSelectionModel::NoUpdate);
  executeDelayedItemsLayout();
  verticalScrollBar()->setValue(scrollPosition);
}

}  // namespace velloran
