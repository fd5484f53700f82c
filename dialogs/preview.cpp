// The preview of the three text-driven dialogs.
#include "dialogs/preview.h"

#include "dialogs/report.h"
#include "files/runplan.h"
#include "names/names.h"
#include "widgets/filelist.h"

#include <QAbstractButton>
#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace velloran {

void PreviewModel::setPlan(RenamePlan plan) {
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

int PreviewModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(plan_.size());
}

int PreviewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant PreviewModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= plan_.size()) return {};
  const int row = index.row();
  const Outcome outcome = plan_.outcome(row);
  switch (role) {
    case Qt::DisplayRole:
      return DisplayName(index.column() == 0 ? plan_.oldName(row) : plan_.newName(row));
    case Qt::ForegroundRole:
      if (outcome == Outcome::Unchanged) return QBrush(QColor(128, 128, 128));
      if (IsFailure(outcome)) return QBrush(QColor(200, 0, 0));
      return {};
    case Qt::ToolTipRole:
      return IsFailure(outcome) ? QVariant(ReasonText(outcome)) : QVariant();
    default:
      return {};
  }
}

QVariant PreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return section == 0 ? QStringLiteral("Original Name") : QStringLiteral("New Name");
}

PreviewDialog::PreviewDialog(QWidget* mainWindow, const FileList& files)
    : ActionDialog(mainWindow, files) {}

RenamePlan PreviewDialog::Plan() const {
  if (previewShown_ && InputsPreviewable()) return preview_.plan();
  return ActionDialog::Plan();
}

void PreviewDialog::attachControls(const PreviewControls& controls) {
  controls_ = controls;
  QTableView* grid = controls.lvpreview;
  grid->setModel(&preview_);
  grid->verticalHeader()->hide();
  // Fixed row heights let the grid show 100,000 rows without measuring each one.
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setDefaultSectionSize(17);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid->horizontalHeader()->resizeSection(0, 200);
  grid->horizontalHeader()->resizeSection(1, 200);
  grid->horizontalHeader()->setHighlightSections(false);
  grid->setWordWrap(false);
  grid->setShowGrid(false);
  for (QLineEdit* field : controls.nameFields) {
    field->installEventFilter(this);
    FollowInput(field);
  }
  connect(controls.btnpreview, &QPushButton::clicked, this, [this] { btnpreviewClick(); });
  connect(controls.btnrename, &QPushButton::clicked, this, [this] { btnrenameClick(); });
  connect(controls.btnclose, &QPushButton::clicked, this, [this] { close(); });
}

void PreviewDialog::ShowSelectedCount() {
  controls_.lblcount->setText(QString::number(files_.GetSelCount()));
}

void PreviewDialog::ClearPreview() {
  previewShown_ = false;
  preview_.clear();
}

void PreviewDialog::DoPreview() {
  basis_ = PlanBasis(files_.SelectedNames(), SnapshotOf(files_.OpenListedFolder()));
  previewShown_ = true;
  UpdatePreview();
}

void PreviewDialog::UpdatePreview() {
  if (!previewShown_) return;
  if (!InputsPreviewable()) {
    preview_.clear();
    return;
  }
  preview_.setPlan(RenamePlan::Make(basis_, Rule()));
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
