// A selection model for a long one-column list that keeps the selection as one flag per row.
#pragma once

#include <QItemSelectionModel>
#include <vector>

namespace velloran {

// Qt's own selection model merges and compares selections range by range, which is quadratic in
// the number of separate runs: with every other row of 100,000 selected, one Ctrl-click followed
// by a Shift-click took close to a minute. This model works out each change on per-row flags in
// O(rows) with Qt's meaning of every selection command (the committed selection plus the current
// one that a Shift-click or drag keeps replacing), then hands the result to the base class as
// empty-then-runs, which it handles in linear time.
class RowSelectionModel : public QItemSelectionModel {
  Q_OBJECT

 public:
  // Follows model's rows for as long as it lives; model must be a flat list.
  explicit RowSelectionModel(QAbstractItemModel* model, QObject* parent = nullptr);

  using QItemSelectionModel::select;
  void select(const QItemSelection& selection, SelectionFlags command) override;

  // One flag per row, true where the row is selected.
  const std::vector<bool>& selectedRowFlags() const { return selected_; }
  // Selects exactly the rows whose flag is set (flags past the last row are ignored).
  void setSelectedRowFlags(const std::vector<bool>& rows);

 private:
  int rows() const;
  std::vector<bool> flagsOf(const QItemSelection& selection) const;
  // Takes the selection from the base class again after the model moved rows under it.
  void resync();
  // Makes the base class hold selected_.
  void publish();

  std::vector<bool> committed_;
  std::vector<bool> current_;
  SelectionFlags currentCommand_ = NoUpdate;
  std::vector<bool> selected_;
};

}  // namespace velloran
