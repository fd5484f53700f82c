// The report window.
#include "dialogs/error.h"

#include "ui_error.h"
#include "widgets/linedelegate.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QShortcut>
#include <QStringListModel>
#include <QStyle>
#include <QtMath>
#include <algorithm>
#include <vector>

namespace velloran {

namespace {

constexpr int kLineHeight = 15;

// A report line is as wide as its own text. Shaping each of 100,000 lines to measure it would
// take seconds, so a line of simple characters (below the combining marks, no surrogates) is
// measured as the sum of its characters' advances, each looked up once: no narrower than the
// shaped line, which kerning only narrows. Any other line is shaped.
class ReportLineDelegate : public LineDelegate {
 public:
  explicit ReportLineDelegate(QObject* parent) : LineDelegate(kLineHeight, 0, parent) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QWidget* widget = option.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // The margin the style leaves either side of an item's text, and a pixel to spare.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 2;
    const QString text = index.data(Qt::DisplayRole).toString();
    return {TextWidth(text, option.font) + 2 * margin, kLineHeight};
  }

 private:
  static constexpr char16_t kFirstNotSimple = 0x0300;

  int TextWidth(const QString& text, const QFont& font) const {
    if (advances_.empty() || font != font_) {
      font_ = font;
      advances_.assign(kFirstNotSimple, -1);
    }
    const QFontMetricsF metrics(font_);
    qreal width = 0;
    for (const QChar c : text) {
      if (c.unicode() >= kFirstNotSimple) return qCeil(metrics.horizontalAdvance(text));
      qreal& advance = advances_[c.unicode()];
      if (advance < 0) advance = metrics.horizontalAdvance(c);
      width += advance;
    }
    return qCeil(width);
  }

  mutable QFont font_;
  mutable std::vector<qreal> advances_;
};

}  // namespace

Terrorfrm::Terrorfrm(QWidget* mainWindow)
    : DialogFrame(mainWindow), ui_(std::make_unique<Ui::Terrorfrm>()),
      lines_(new QStringListModel(this)) {
  ui_->setupUi(this);
  // Every line as long as its own text, the list scrolling sideways to the longest: a line is
  // never cut short. The layout goes in batches, so that 100,000 lines show at once and the
  // rest are measured while the window is already answering.
  QListView* list = ui_->ListBox1;
  list->setModel(lines_);
  list->setItemDelegate(new ReportLineDelegate(list));
  list->setLayoutMode(QListView::Batched);
  list->setBatchSize(1000);
  // Ctrl+C copies the selected lines, in the list's order; Ctrl+A selects them all.
  auto* copy = new QShortcut(QKeySequence::Copy, list);
  copy->setContext(Qt::WidgetShortcut);
  connect(copy, &QShortcut::activated, this, &Terrorfrm::CopySelectedLines);
  connect(ui_->btnclose, &QPushButton::clicked, this, &QDialog::close);
  FormCreate(true);
}

Terrorfrm::~Terrorfrm() = default;

void Terrorfrm::FormInit(const QStringList& conflicts) { lines_->setStringList(conflicts); }

QString Terrorfrm::SelectedLines() const {
  QModelIndexList selected = ui_->ListBox1->selectionModel()->selectedIndexes();
  std::sort(selected.begin(), selected.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QStringList lines;
  lines.reserve(selected.size());
  for (const QModelIndex& index : selected) lines << index.data().toString();
  return lines.join(u'\n');
}

void Terrorfrm::CopySelectedLines() {
  const QString lines = SelectedLines();
  if (!lines.isEmpty()) QGuiApplication::clipboard()->setText(lines);
}

void Terrorfrm::FormInit(const QString& caption, const QStringList& lines) {
  setWindowTitle(caption);
  FormInit(lines);
}

}  // namespace velloran
