// The preview of the three text-driven dialogs.
#include "dialogs/preview.h"

#include "dialogs/planworker.h"
#include "dialogs/report.h"
#include "files/runplan.h"
#include "names/names.h"
#include "widgets/filelist.h"

#include <QAbstractButton>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
    if (role == Qt::ForegroundRole) return QBrush(QColor(128, 128, 128));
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

const PlanBasis& PreviewDialog::Source::Basis() {
  if (!basis) basis.emplace(std::move(names), SnapshotOf(folder));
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
  worker_->Stop();
  source_.reset();
  preview_.clear();
}

void PreviewDialog::DoPreview() {
  auto source = std::make_shared<Source>();
  source->names = files_.SelectedNameTable();
  source->inBackground = source->names.size() >= backgroundFrom_;
  source->folder = files_.HeldFolder().Duplicate();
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
