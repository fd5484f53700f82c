// The preview of the three text-driven dialogs.
#include "dialogs/preview.h"

#include "dialogs/planworker.h"
#include "dialogs/report.h"
#include "files/runplan.h"
#include "names/names.h"
#include "widgets/contrast.h"
#include "widgets/filelist.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

namespace velloran {

namespace {

// Below this many files a plan takes no longer than a key press, and is made at once.
constexpr qsizetype kBackgroundFrom = 5000;

}  // namespace

void PreviewModel::setPlan(RenamePlan plan) {
  updating_ = false;
  if (plan.size() == plan_.size() && plan.size() > 0) {
    // The same rows with other names: redrawn in place, so the grid keeps its scroll position
    // while the user types.
    plan_ = std::move(plan);
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    return;
  }
  beginResetModel();
  plan_ = std::move(plan);
  endResetModel();
}

void PreviewModel::clear() { setPlan({}); }

void PreviewModel::setUpdating(bool updating) {
  if (updating == updating_) return;
  updating_ = updating;
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int PreviewModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(plan_.size());
}

int PreviewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant PreviewModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= plan_.size()) return {};
  const int row = index.row();
  const Outcome outcome = plan_.outcome(row);
  if (updating_ && role != Qt::DisplayRole) {
    // Every row as a name that does not change looks, and slanted: no mark of the plan shown
    // is taken for one of the plan to come.
    if (role == Qt::ForegroundRole)
      return QBrush(MarkColour(Outcome::Unchanged, QGuiApplication::palette()));
    if (role == Qt::FontRole) {
      QFont font;
      font.setItalic(true);
      return font;
    }
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
      return DisplayName(index.column() == 0 ? plan_.oldName(row) : plan_.newName(row));
    case Qt::ForegroundRole: {
      const QColor colour = MarkColour(outcome, QGuiApplication::palette());
      return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
    }
    case Qt::ToolTipRole:
      return IsFailure(outcome) ? QVariant(ReasonText(outcome)) : QVariant();
    case Qt::AccessibleDescriptionRole:
      return index.column() == 1 ? QVariant(MarkNote(outcome)) : QVariant();
    default:
      return {};
  }
}

QColor PreviewModel::MarkColour(Outcome outcome, const QPalette& palette) {
  QColor designed;
  if (outcome == Outcome::Unchanged)
    designed = QColor(128, 128, 128);
  else if (IsFailure(outcome))
    designed = QColor(200, 0, 0);
  else
    return {};
  // A little above the guidelines' 4.5:1, so that the smoothed edges of thin strokes drawn in
  // it still reach that much.
  return Legible(designed, palette.color(QPalette::Active, QPalette::Base), 4.6);
}

QString PreviewModel::MarkNote(Outcome outcome) {
  if (outcome == Outcome::Unchanged) return tr("unchanged");
  return ReasonText(outcome);
}

namespace {

// Draws the grid's cells, a marked row in its colour taken from the grid's own palette, and
// the new name's cell with its note after the name, in italics and parentheses as the report
// gives the reason. The name keeps at least half the cell; the rest of both is elided.
class MarkDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const auto* model = qobject_cast<const PreviewModel*>(index.model());
    if (model == nullptr) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    const Outcome outcome = model->updating() ? Outcome::Unchanged : model->outcome(index.row());
    const QColor colour = PreviewModel::MarkColour(outcome, option.palette);
    if (colour.isValid()) cell.palette.setColor(QPalette::Text, colour);
    const QString note = index.data(Qt::AccessibleDescriptionRole).toString();
    const QWidget* view = option.widget;
    QStyle* style = view != nullptr ? view->style() : QApplication::style();
    if (note.isEmpty()) {
      style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
      return;
    }
    // From where the style starts a cell's text to the cell's end, with the inset the style
    // gives a text.
    const int inset = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view);
    text.setLeft(text.left() + inset);
    text.setRight(cell.rect.right() - inset);
    const QString name = cell.text;
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
    QFont noteFont = cell.font;
    noteFont.setItalic(true);
    const QFontMetrics nameMetrics(cell.font);
    const QFontMetrics noteMetrics(noteFont);
    const QString shownNote = QStringLiteral("(") + note + u')';
    const int gap = nameMetrics.horizontalAdvance(QLatin1Char(' '));
    const int nameRoom =
        qMax(text.width() / 2, text.width() - gap - noteMetrics.horizontalAdvance(shownNote));
    const QString shownName = nameMetrics.elidedText(name, cell.textElideMode, nameRoom);
    const bool selected = cell.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (cell.state & QStyle::State_Active) ? QPalette::Active
                                                                             : QPalette::Inactive;
    painter->save();
    painter->setPen(
        cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(cell.font);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownName);
    QRect noteRect = text;
    noteRect.setLeft(text.left() + nameMetrics.horizontalAdvance(shownName) + gap);
    painter->setFont(noteFont);
    painter->drawText(noteRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      noteMetrics.elidedText(shownNote, Qt::ElideRight, noteRect.width()));
    painter->restore();
  }
};

}  // namespace

QVariant PreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return section == 0 ? tr("Original Name") : tr("New Name");
}

const PlanBasis& PreviewDialog::Source::Basis() {
  if (!basis) {
    basis.emplace(std::move(names), SnapshotOf(folder));
    folder = Folder();  // a shown preview keeps no volume busy
  }
  return *basis;
}

PreviewDialog::PreviewDialog(QWidget* mainWindow, const FileList& files)
    : ActionDialog(mainWindow, files), backgroundFrom_(kBackgroundFrom),
      worker_(new PlanWorker(this)) {
  connect(worker_, &PlanWorker::done, this, &PreviewDialog::ShowPlan);
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::setBeforePlanJob(std::function<void(std::stop_token)> step) {
  worker_->setBeforeJob(std::move(step));
}

RenamePlan PreviewDialog::Plan() const {
  if (previewShown_ && InputsPreviewable() && shownVersion_ == inputsVersion_)
    return preview_.plan();
  // The plan of the fields as they stand is not shown yet: the work on it is dropped, and the
  // plan made here at once.
  worker_->Stop();
  return ActionDialog::Plan();
}

void PreviewDialog::attachControls(const PreviewControls& controls) {
  controls_ = controls;
  QTableView* grid = controls.lvpreview;
  grid->setModel(&preview_);
  grid->setItemDelegate(new MarkDelegate(grid));
  grid->verticalHeader()->hide();
  // Fixed row heights let the grid show 100,000 rows without measuring each one.
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FitRowHeight();
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid->horizontalHeader()->resizeSection(0, 200);
  grid->horizontalHeader()->resizeSection(1, 200);
  grid->horizontalHeader()->setHighlightSections(false);
  grid->setWordWrap(false);
  // Tab leaves the grid for the next control rather than walking its cells, which could be
  // 200,000 presses; the arrows move through the rows.
  grid->setTabKeyNavigation(false);
  grid->setShowGrid(false);
  for (QLineEdit* field : controls.nameFields) {
    field->installEventFilter(this);
    FollowInput(field);
  }
  connect(controls.btnpreview, &QPushButton::clicked, this, [this] { btnpreviewClick(); });
  connect(controls.btnrename, &QPushButton::clicked, this, [this] { btnrenameClick(); });
  connect(controls.btnclose, &QPushButton::clicked, this, [this] { close(); });
}

void PreviewDialog::FitRowHeight() {
  // The designed 17 pixels, or a line of the grid's font where that is taller.
  QTableView* grid = controls_.lvpreview;
  grid->verticalHeader()->setDefaultSectionSize(qMax(17, grid->fontMetrics().height() + 2));
}

void PreviewDialog::changeEvent(QEvent* event) {
  ActionDialog::changeEvent(event);
  if (event->type() == QEvent::FontChange && controls_.lvpreview != nullptr) FitRowHeight();
}

void PreviewDialog::ShowSelectedCount() {
  controls_.lblcount->setText(QString::number(files_.GetSelCount()));
}

void PreviewDialog::ClearPreview() {
  previewShown_ = false;
  worker_->Stop();
  source_.reset();
  preview_.clear();
}

void PreviewDialog::DoPreview() {
  auto source = std::make_shared<Source>();
  source->names = files_.SelectedNameTable();
  source->inBackground = source->names.size() >= backgroundFrom_;
  source->folder = files_.OpenListedFolder();
  source_ = std::move(source);
  previewShown_ = true;
  UpdatePreview();
}

void PreviewDialog::UpdatePreview() {
  if (!previewShown_) return;
  const quint64 version = ++inputsVersion_;
  worker_->Stop();
  if (!InputsPreviewable()) {
    preview_.clear();
    shownVersion_ = version;
    return;
  }
  if (!source_->inBackground) {
    preview_.setPlan(RenamePlan::Make(source_->Basis(), Rule()));
    shownVersion_ = version;
    return;
  }
  preview_.setUpdating(true);
  worker_->Start(version, [source = source_, rule = Rule()](std::stop_token stop) {
    return RenamePlan::Make(source->Basis(), rule, stop);
  });
}

void PreviewDialog::ShowPlan(quint64 version, const std::shared_ptr<const RenamePlan>& plan) {
  if (!previewShown_ || version != inputsVersion_) return;
  preview_.setPlan(*plan);
  shownVersion_ = version;
}

void PreviewDialog::FollowInput(QLineEdit* field) {
  connect(field, &QLineEdit::textChanged, this, &PreviewDialog::UpdatePreview);
}

void PreviewDialog::FollowInput(QAbstractButton* button) {
  connect(button, &QAbstractButton::toggled, this, &PreviewDialog::UpdatePreview);
}

bool IsFilteredNameKey(int key, const QString& text) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) return true;
  if (text.size() != 1) return false;
  const QChar c = text.front();
  return c == QLatin1Char('\r') || c == QLatin1Char('\x1b') ||
         QStringLiteral("\"*/:<>?\\|").contains(c);
}

bool PreviewDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && controls_.nameFields.contains(watched)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (IsFilteredNameKey(key->key(), key->text())) return true;
  }
  return ActionDialog::eventFilter(watched, event);
}

}  // namespace velloran
