// A selection model that keeps the selection as one flag per row.
#include "widgets/rowselection.h"

namespace velloran {

namespace {

using Flags = QItemSelectionModel::SelectionFlags;

// What Qt's merge of a current selection into the committed one gives, row by row.
std::vector<bool> Combine(const std::vector<bool>& committed, const std::vector<bool>& current,
                          Flags command) {
  std::vector<bool> result = committed;
  const size_t rows = result.size();
  if (command & QItemSelectionModel::Deselect) {
    for (size_t row = 0; row < rows; ++row) result[row] = committed[row] && !current[row];
  } else if (command & QItemSelectionModel::Toggle) {
    for (size_t row = 0; row < rows; ++row) result[row] = committed[row] != current[row];
  } else if (command & QItemSelectionModel::Select) {
    for (size_t row = 0; row < rows; ++row) result[row] = committed[row] || current[row];
  }
  return result;
}

}  // namespace

RowSelectionModel::RowSelectionModel(QAbstractItemModel* model, QObject* parent)
    : QItemSelectionModel(model, parent) {
  // Connected after the base class's own handlers, so these see the selection it has moved.
  connect(model, &QAbstractItemModel::modelReset, this, &RowSelectionModel::resync);
  connect(model, &QAbstractItemModel::layoutChanged, this, &RowSelectionModel::resync);
  connect(model, &QAbstractItemModel::rowsInserted, this, &RowSelectionModel::resync);
  connect(model, &QAbstractItemModel::rowsRemoved, this, &RowSelectionModel::resync);
  connect(model, &QAbstractItemModel::rowsMoved, this, &RowSelectionModel::resync);
  resync();
}

int RowSelectionModel::rows() const { return model() ? model()->rowCount() : 0; }

void RowSelectionModel::select(const QItemSelection& selection, SelectionFlags command) {
  if (model() == nullptr || command == NoUpdate) return;
  if (selected_.size() != static_cast<size_t>(rows())) resync();

  // The same steps as the base class, on flags instead of ranges.
  if (command & Clear) {
    committed_.assign(committed_.size(), false);
    current_.assign(current_.size(), false);
  }
  if (!(command & Current)) {
    committed_ = Combine(committed_, current_, currentCommand_);
    current_.assign(current_.size(), false);
  }
  if (command & (Toggle | Select | Deselect)) {
    current_ = flagsOf(selection);
    currentCommand_ = command;
  }
  std::vector<bool> selected = Combine(committed_, current_, currentCommand_);
  // A clear is always passed on: after a reset the base class may still hold stale ranges.
  if (selected == selected_ && !(command & Clear)) return;
  selected_ = std::move(selected);
  publish();
}

void RowSelectionModel::setSelectedRowFlags(const std::vector<bool>& rowFlags) {
  if (model() == nullptr) return;
  if (selected_.size() != static_cast<size_t>(rows())) resync();
  std::vector<bool> selected = rowFlags;
  selected.resize(selected_.size(), false);
  committed_.assign(selected_.size(), false);
  current_ = selected;
  currentCommand_ = ClearAndSelect;
  selected_ = std::move(selected);
  publish();
}

std::vector<bool> RowSelectionModel::flagsOf(const QItemSelection& selection) const {
  const int total = rows();
  // Ranges may overlap; a running count of open ranges marks each row once, in O(rows + ranges).
  std::vector<int> opened(static_cast<size_t>(total) + 1, 0);
  for (const QItemSelectionRange& range : selection) {
    if (!range.isValid() || range.model() != model() || range.parent().isValid()) continue;
    const int top = qMax(0, range.top());
    const int bottom = qMin(total - 1, range.bottom());
    if (top > bottom) continue;
    ++opened[top];
    --opened[bottom + 1];
  }
  std::vector<bool> flags(static_cast<size_t>(total), false);
  int depth = 0;
  for (int row = 0; row < total; ++row) {
    depth += opened[row];
    flags[row] = depth > 0;
  }
  return flags;
}

void RowSelectionModel::resync() {
  selected_ = flagsOf(selection());
  committed_ = selected_;
  current_.assign(selected_.size(), false);
  currentCommand_ = NoUpdate;
}

void RowSelectionModel::publish() {
  QItemSelection runs;
  const int total = static_cast<int>(selected_.size());
  for (int row = 0; row < total;) {
    if (!selected_[row]) {
      ++row;
      continue;
    }
    const int first = row;
    while (row < total && selected_[row]) ++row;
    runs.append(QItemSelectionRange(model()->index(first, 0), model()->index(row - 1, 0)));
  }
  // Each call compares against an empty selection, which the base class does in linear time.
  QItemSelectionModel::select(QItemSelection(), Clear);
  if (!runs.isEmpty()) QItemSelectionModel::select(runs, Select);
}

}  // namespace velloran
