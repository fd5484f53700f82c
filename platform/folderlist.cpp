// The folder list of the browser.
#include "platform/folderlist.h"

#include "platform/folderscan.h"
#include "platform/linedelegate.h"
#include "rules/names.h"

#include <QFileIconProvider>
#include <QKeyEvent>
#include <QMouseEvent>

namespace velloran {

namespace {

constexpr int kIconSize = 16;
constexpr int kLineHeight = 17;
constexpr int kIndentStep = 10;

}  // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setItemDelegate(new LineDelegate(kLineHeight, kIndentStep, this));
  // Small icons: a list view would otherwise take the larger list-view icon size.
  setIconSize(QSize(kIconSize, kIconSize));
  connect(this, &QAbstractItemView::clicked, this, &FolderList::openLine);
}

void FolderList::setDirectory(const QByteArray& folder) {
  directory_ = CleanFolderPath(folder);
  const QIcon folderIcon = QFileIconProvider().icon(QFileIconProvider::Folder);
  clear();
  const QList<QByteArray> levels = PathLevels(directory_);
  auto addLine = [&](const QByteArray& path, const QByteArray& text, int level) {
    auto* item = new QListWidgetItem(folderIcon, DisplayName(text), this);
    item->setData(PathRole, path);
    item->setData(LineDelegate::LevelRole, level);
  };
  for (int level = 0; level < levels.size(); ++level) {
    const QByteArray& path = levels[level];
    addLine(path, level == 0 ? path : path.mid(path.lastIndexOf('/') + 1), level);
  }
  const int subfolderLevel = static_cast<int>(levels.size());
  for (const QByteArray& name : ReadSubfolderNames(directory_))
    addLine(SubfolderPath(directory_, name), name, subfolderLevel);
  setCurrentRow(subfolderLevel - 1);
  scrollToItem(currentItem());
}

void FolderList::openLine(const QModelIndex& index) {
  if (!index.isValid()) return;
  const QByteArray folder = index.data(PathRole).toByteArray();
  setDirectory(folder);
  emit directoryOpened(directory_);
}

void FolderList::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      currentIndex().isValid()) {
    openLine(currentIndex());
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

void FolderList::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first click of a double-click has already opened the folder and rebuilt the lines; the
  // second must not open whichever line has come to lie under the pointer.
  event->accept();
}

}  // namespace velloran
