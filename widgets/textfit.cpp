// Controls that show their whole text.
#include "widgets/textfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <algorithm>
#include <climits>

namespace velloran {

namespace {

// The room a push button leaves between its caption and the edge of the area its style draws
// captions in, on either side.
constexpr int kCaptionPadding = 2;
// The least and the most space kept between two controls of a row that had to move apart.
constexpr int kLeastGap = 4;
constexpr int kMostGap = 6;

QSize PushButtonRoom(const QPushButton& button, const QSize& least) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.rect = QRect(QPoint(), least);
  option.text = button.text();
  option.icon = button.icon();
  option.iconSize = button.iconSize();
  if (button.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  if (button.isDefault()) option.features |= QStyleOptionButton::DefaultButton;
  if (button.isFlat()) option.features |= QStyleOptionButton::Flat;
  const QRect contents =
      button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
  QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
  if (!button.icon().isNull()) {
    text.rwidth() += button.iconSize().width() + 4;
    text.setHeight(qMax(text.height(), button.iconSize().height()));
  }
  const QSize frame = least - contents.size();
  return least.expandedTo(
      {text.width() + frame.width() + 2 * kCaptionPadding, text.height() + frame.height()});
}

QSize CheckRoom(const QAbstractButton& button, bool radio, const QSize& least) {
  QStyleOptionButton option;
  option.initFrom(&button);
  const int indicator = button.style()->pixelMetric(
      radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, &option, &button);
  // The caption's own height: a fallback font for some of its characters may be taller.
  const int text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).height();
  return least.expandedTo({button.sizeHint().width(), qMax(indicator, text)});
}

// The narrowest a label's text can be broken into lines: its widest piece between two places
// where a line may end (spaces, and between most CJK characters).
int NarrowestBroken(const QLabel& label) {
  const QString text = label.text();
  const QFontMetrics metrics = label.fontMetrics();
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
  int widest = 0;
  qsizetype start = 0;
  while (breaks.toNextBoundary() != -1) {
    const qsizetype end = breaks.position();
    widest = qMax(widest, metrics.horizontalAdvance(text.mid(start, end - start).trimmed()));
    start = end;
  }
  const QMargins margins = label.contentsMargins();
  return widest + margins.left() + margins.right() + 2 * label.margin();
}

}  // namespace

QFont DesignFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  return font;
}

QSize TextRoom(const QWidget& control, const QSize& least) {
  if (const auto* label = qobject_cast<const QLabel*>(&control))
    return label->text().isEmpty() ? least : least.expandedTo(label->sizeHint());
  if (const auto* button = qobject_cast<const QPushButton*>(&control))
    return PushButtonRoom(*button, least);
  if (const auto* box = qobject_cast<const QCheckBox*>(&control))
    return CheckRoom(*box, false, least);
  if (const auto* radio = qobject_cast<const QRadioButton*>(&control))
    return CheckRoom(*radio, true, least);
  if (const auto* combo = qobject_cast<const QComboBox*>(&control)) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.rect = QRect(QPoint(), least);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    const int line = qMax(combo->fontMetrics().height(), combo->iconSize().height());
    return least.expandedTo({0, line + least.height() - field.height()});
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(&control))
    return least.expandedTo({0, edit->sizeHint().height()});
  return least;
}

TextFit::TextFit(QWidget* window, std::function<void(const QSize&)> fitted)
    : QObject(window), window_(window), fitted_(std::move(fitted)), designSize_(window->size()) {
  for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow()) design_.append({child, child->geometry()});
  window->installEventFilter(this);
  Fit();
}

bool TextFit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ &&
      (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
    // Once the new font or style has reached every child.
    QTimer::singleShot(0, this, &TextFit::Fit);
  }
  return QObject::eventFilter(watched, event);
}

void TextFit::Fit() {
  if (fitting_ || design_.isEmpty()) return;
  fitting_ = true;
  struct Item {
    QWidget* widget;
    QRect design;
    QSize room;             // on one line
    QRect place;            // where it goes
    int least = 0;          // the narrowest a label may be broken to; 0 for what never breaks
    bool anchored = false;  // kept to the right edge
    bool spans = false;     // from the left edge to the right one
  };
  QList<Item> items;
  int contentLeft = INT_MAX;
  int contentRight = 0;
  for (const auto& [widget, design] : design_) {
    auto* label = qobject_cast<QLabel*>(widget);
    // Measured on one line, as designed.
    if (label != nullptr && label->wordWrap()) label->setWordWrap(false);
    Item item{widget, design, TextRoom(*widget, design.size()), design};
    if (label != nullptr && !label->text().isEmpty())
      item.least = qMax(design.width(), NarrowestBroken(*label));
    items.append(item);
    contentLeft = qMin(contentLeft, design.left());
    contentRight = qMax(contentRight, design.left() + design.width());
  }
  for (Item& item : items) {
    const bool atRight = item.design.left() + item.design.width() == contentRight;
    item.spans = atRight && item.design.left() == contentLeft;
    item.anchored = atRight && !item.spans;
  }
  const int rightMargin = qMax(0, designSize_.width() - contentRight);

  // Rows: controls whose designed heights overlap, from the top down.
  std::sort(items.begin(), items.end(),
            [](const Item& a, const Item& b) { return a.design.top() < b.design.top(); });
  QList<QList<Item*>> rows;
  int rowBottom = INT_MIN;
  for (Item& item : items) {
    if (rows.isEmpty() || item.design.top() >= rowBottom) {
      rows.append(QList<Item*>());
      rowBottom = INT_MIN;
    }
    rows.last().append(&item);
    rowBottom = qMax(rowBottom, item.design.top() + item.design.height());
  }
  for (QList<Item*>& row : rows)
    std::sort(row.begin(), row.end(),
              [](const Item* a, const Item* b) { return a->design.left() < b->design.left(); });

  // Along a row each control keeps its place unless the one before has grown into it, and one
  // kept to the right edge stays there, growing to the left; returns where the row ends.
  const auto layRow = [](const QList<Item*>& row, int limit) {
    int right = INT_MIN;
    const Item* before = nullptr;
    for (Item* item : row) {
      int least = INT_MIN;
      // Only a control that grew or moved past its designed right edge pushes the next one.
      if (before != nullptr && right > before->design.left() + before->design.width()) {
        const int gap =
            std::clamp(item->design.left() - (before->design.left() + before->design.width()),
                       kLeastGap, kMostGap);
        least = right + gap;
      }
      const int left = item->anchored ? qMax(least, limit - item->place.width())
                                      : qMax(least, item->design.left());
      item->place.moveLeft(left);
      right = left + item->place.width();
      before = item;
    }
    return right;
  };

  // The window is as wide as its widest row needs with every label broken as far as it goes.
  int width = designSize_.width();
  for (const QList<Item*>& row : rows) {
    for (Item* item : row) item->place.setWidth(item->least > 0 ? item->least : item->room.width());
    width = qMax(width, layRow(row, contentRight) + rightMargin);
  }
  const int limit = width - rightMargin;
  const int widened = limit - contentRight;

  // Then each label as long as the window lets it be.
  for (const QList<Item*>& row : rows) {
    for (Item* item : row) item->place.setWidth(item->room.width());
    int overflow = layRow(row, limit) - limit;
    for (Item* item : row) {
      if (overflow <= 0) break;
      if (item->least == 0) continue;
      const int narrower = qMin(overflow, item->place.width() - item->least);
      if (narrower <= 0) continue;
      item->place.setWidth(item->place.width() - narrower);
      overflow -= narrower;
    }
    layRow(row, limit);
    for (Item* item : row) {
      auto* label = qobject_cast<QLabel*>(item->widget);
      item->place.setHeight(item->room.height());
      if (label != nullptr && item->place.width() < item->room.width()) {
        label->setWordWrap(true);
        item->place.setHeight(
            qMax(item->design.height(), label->heightForWidth(item->place.width())));
      }
      // In a window that grew wider, a field or list that spanned it still does.
      if (widened > 0 && item->spans && label == nullptr &&
          qobject_cast<QAbstractButton*>(item->widget) == nullptr)
        item->place.setWidth(item->place.width() + widened);
    }
  }

  // Down the window, each row moves by what the rows above it have grown.
  int shift = 0;
  for (const QList<Item*>& row : rows) {
    int designBottom = INT_MIN;
    int bottom = INT_MIN;
    for (Item* item : row) {
      item->place.moveTop(item->design.top() + shift);
      designBottom = qMax(designBottom, item->design.top() + item->design.height() + shift);
      bottom = qMax(bottom, item->place.top() + item->place.height());
    }
    shift += qMax(0, bottom - designBottom);
  }

  for (const Item& item : items)
    if (item.widget->geometry() != item.place) item.widget->setGeometry(item.place);
  fitting_ = false;
  fitted_(QSize(width, designSize_.height() + shift));
}

}  // namespace velloran
