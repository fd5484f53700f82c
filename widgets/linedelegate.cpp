// Item drawing shared by the list controls.
#include "widgets/linedelegate.h"

namespace velloran {

LineDelegate::LineDelegate(int lineHeight, int indentStep, QObject* parent)
    : QStyledItemDelegate(parent), lineHeight_(lineHeight), indentStep_(indentStep) {}

int LineDelegate::indentOf(const QModelIndex& index) const {
  return indentStep_ * qMax(0, index.data(LevelRole).toInt());
}

void LineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  const int indent = indentOf(index);
  if (indent == 0) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QStyleOptionViewItem shifted(option);
  shifted.rect.setLeft(option.rect.left() + indent);
  QStyledItemDelegate::paint(painter, shifted, index);
}

QSize LineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  // The designed height, or a line of the list's font where that is taller.
  size.setHeight(qMax(lineHeight_, option.fontMetrics.height()));
  size.rwidth() += indentOf(index);
  return size;
}

}  // namespace velloran
