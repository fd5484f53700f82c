// Item drawing shared by the list controls: a fixed line height (taller only where the font needs
// it), and an indent per level for the folder list's tree of lines.
#pragma once

#include <QStyledItemDelegate>

namespace velloran {

class LineDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // An item's level (an int, 0 when unset): it is drawn indentStep pixels in per level.
  static constexpr int LevelRole = Qt::UserRole + 1;

  LineDelegate(int lineHeight, int indentStep, QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  int indentOf(const QModelIndex& index) const;

  int lineHeight_;
  int indentStep_;
};

}  // namespace velloran
