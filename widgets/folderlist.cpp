// The folder list of the browser.
#include "widgets/folderlist.h"

#include "files/listing.h"
#include "files/paths.h"
#include "names/names.h"
#include "widgets/focusframe.h"
#include "widgets/linedelegate.h"

#include <QFileIconProvider>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <array>

namespace velloran {

namespace {

constexpr int kIconSize = 16;
constexpr int kLineHeight = 17;
constexpr int kIndentStep = 10;

// The width of a name in one font, added up character by character from a table: what drawing it
// takes, give or take the kerning of a pair, at a small part of the cost of laying out each of
// 100,000 names.
class TextWidths {
 public:
  explicit TextWidths(const QFont& font) : metrics_(font) {
    for (int c = 0; c < 0x80; ++c) ascii_[c] = metrics_.horizontalAdvance(QChar(c));
  }

  int of(const QByteArray& name) {
    int width = 0;
    for (const char byte : name) {
      if (static_cast<unsigned char>(byte) >= 0x80) return ofText(DisplayName(name));
      width += ascii_[static_cast<unsigned char>(byte)];
    }
    return width;
  }

 private:
  int ofText(const QString& text) {
    int width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
      char32_t codePoint = text[i].unicode();
      if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
        ++i;
      }
      auto known = others_.constFind(codePoint);
      if (known == others_.constEnd())
        known =
            others_.insert(codePoint, metrics_.horizontalAdvance(QString::fromUcs4(&codePoint, 1)));
      width += *known;
    }
    return width;
  }

  QFontMetrics metrics_;
  std::array<int, 0x80> ascii_{};
  QHash<char32_t, int> others_;
};

}  // namespace

// Every line is as wide as the widest one: the list lays its lines out from one size, and that
// size still lets the horizontal scroll bar reach the end of the longest name.
class FolderLineDelegate : public LineDelegate {
 public:
  explicit FolderLineDelegate(QObject* parent) : LineDelegate(kLineHeight, kIndentStep, parent) {}

  void setWidestRow(int row) { widestRow_ = row; }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QModelIndex widest = index.siblingAtRow(widestRow_);
    return LineDelegate::sizeHint(option, widest.isValid() ? widest : index);
  }

 private:
  int widestRow_ = -1;
};

FolderListModel::FolderListModel(QObject* parent)
    : QAbstractListModel(parent), folderIcon_(QFileIconProvider().icon(QFileIconProvider::Folder)) {
}

void FolderListModel::setFolder(const QByteArray& folder, QList<QByteArray> subfolderNames) {
  beginResetModel();
  folder_ = folder;
  levels_ = PathLevels(folder);
  subfolderNames_ = std::move(subfolderNames);
  endResetModel();
}

QByteArray FolderListModel::pathOf(int row) const {
  if (row < levels_.size()) return levels_[row];
  return ChildPath(folder_, subfolderNames_[row - levels_.size()]);
}

QByteArray FolderListModel::textOf(int row) const {
  if (row >= levels_.size()) return subfolderNames_[row - levels_.size()];
  const QByteArray& path = levels_[row];
  return row == 0 ? path : path.mid(path.lastIndexOf('/') + 1);
}

int FolderListModel::levelOf(int row) const {
  return row < levels_.size() ? row : static_cast<int>(levels_.size());
}

int FolderListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(levels_.size() + subfolderNames_.size());
}

QVariant FolderListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return DisplayName(textOf(index.row()));
    case Qt::DecorationRole:
      return folderIcon_;
    case PathRole:
      return pathOf(index.row());
    case LineDelegate::LevelRole:
      return levelOf(index.row());
    default:
      return {};
  }
}

FolderList::FolderList(QWidget* parent)
    : QListView(parent), model_(new FolderListModel(this)),
      delegate_(new FolderLineDelegate(this)) {
  setModel(model_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // One line size for all: the view never asks 100,000 lines for theirs.
  setUniformItemSizes(true);
  setItemDelegate(delegate_);
  // Small icons: a list view would otherwise take the larger list-view icon size.
  setIconSize(QSize(kIconSize, kIconSize));
  connect(this, &QAbstractItemView::clicked, this, &FolderList::openLine);
  ShowFocusWhenNoLineDoes(this);
}

void FolderList::setDirectory(const QByteArray& folder) {
  directory_ = CleanFolderPath(folder);
  model_->setFolder(directory_, ReadSubfolderNames(directory_));
  TextWidths widths(font());
  int widestRow = -1;
  int widest = -1;
  for (int row = 0; row < model_->rowCount(); ++row) {
    const int width = kIndentStep * model_->levelOf(row) + widths.of(model_->textOf(row));
    if (width > widest) {
      widest = width;
      widestRow = row;
    }
  }
  delegate_->setWidestRow(widestRow);
  const QModelIndex current = model_->index(model_->currentFolderRow());
  setCurrentIndex(current);
  scrollTo(current);
}

void FolderList::Reload() {
  const int horizontal = horizontalScrollBar()->value();
  const int vertical = verticalScrollBar()->value();
  setDirectory(directory_);
  executeDelayedItemsLayout();
  horizontalScrollBar()->setValue(horizontal);
  verticalScrollBar()->setValue(vertical);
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
  QListView::keyPressEvent(event);
}

void FolderList::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first click of a double-click has already opened the folder and rebuilt the lines; the
  // second must not open whichever line has come to lie under the pointer.
  event->accept();
}

}  // namespace velloran
