// The per-row selection model must mean what Qt's own selection model means, command by command.
#include "widgets/rowselection.h"

#include <gtest/gtest.h>
#include <QStringListModel>
#include <random>

namespace velloran {
namespace {

using Flags = QItemSelectionModel::SelectionFlags;

// Lists, in increasing order, the rows the model reports as selected through isSelected on column
// 0, which is how a view asks. It takes the Qt reference and the RowSelectionModel alike.
QList<int> RowsSelected(const QItemSelectionModel& selection, int rows) {
  QList<int> selected;
  for (int row = 0; row < rows; ++row)
    if (selection.isSelected(selection.model()->index(row, 0))) selected.append(row);
  return selected;
}

// Reads the rows straight from the flag vector. This checks the stored state apart from
// isSelected, and only rows within the vector's length can appear.
QList<int> RowsFlagged(const RowSelectionModel& selection) {
  QList<int> selected;
  const std::vector<bool>& flags = selection.selectedRowFlags();
  for (size_t row = 0; row < flags.size(); ++row)
    if (flags[row]) selected.append(static_cast<int>(row));
  return selected;
}

// After each step, both the flags and isSelected must match Qt's own model. Current-based commands
// depend on every earlier step, so the whole history is compared and not one command at a time.
TEST(RowSelection, FollowsQtsSelectionCommandsStepByStep) {
  constexpr int kRows = 12;
  QStringListModel model;
  QStringList lines;
  for (int row = 0; row < kRows; ++row) lines << QString::number(row);
  model.setStringList(lines);
  QItemSelectionModel reference(&model);
  RowSelectionModel rows(&model);

  // Every command a view sends: clicks, Ctrl-clicks, Shift-clicks, drags with and without Ctrl.
  const Flags commands[] = {
      QItemSelectionModel::Select,
      QItemSelectionModel::Deselect,
      QItemSelectionModel::Toggle,
      QItemSelectionModel::ClearAndSelect,
      QItemSelectionModel::SelectCurrent,
      QItemSelectionModel::ToggleCurrent,
      QItemSelectionModel::Clear | QItemSelectionModel::SelectCurrent,
      QItemSelectionModel::Deselect | QItemSelectionModel::Current,
      QItemSelectionModel::Clear,
      QItemSelectionModel::NoUpdate,
  };
  // A fixed seed makes every run the same, so the step number in a failure message reproduces it.
  std::mt19937 random(20260101);
  for (int step = 0; step < 2000; ++step) {
    const Flags command = commands[random() % std::size(commands)];
    // One or two ranges, which may overlap.
    QItemSelection selection;
    for (int range = 0, ranges = 1 + static_cast<int>(random() % 2); range < ranges; ++range) {
      const int first = static_cast<int>(random() % kRows);
      // The range never runs past the model: with first 9, random() % 3 gives a last of 9, 10 or
      // 11.
      const int last = first + static_cast<int>(random() % (kRows - first));
      selection.append(QItemSelectionRange(model.index(first, 0), model.index(last, 0)));
    }
    // Both models get the same selection and command, including the Current flags that replace
    // whatever the previous current selection added.
    reference.select(selection, command);
    rows.select(selection, command);
    const QList<int> expected = RowsSelected(reference, kRows);
    ASSERT_EQ(RowsFlagged(rows), expected) << "step " << step << ", command " << command;
    ASSERT_EQ(RowsSelected(rows, kRows), expected) << "step " << step;
  }
}

// The four flags cover rows 0 to 3 only, so row 4 ends up unselected although it was selected
// before. The flags replace the selection, with no merging.
TEST(RowSelection, SettingRowFlagsReplacesTheSelection) {
  QStringListModel model({"a", "b", "c", "d", "e"});
  RowSelectionModel rows(&model);
  rows.select(QItemSelection(model.index(0, 0), model.index(4, 0)), QItemSelectionModel::Select);
  rows.setSelectedRowFlags({false, true, false, true});
  EXPECT_EQ(RowsSelected(rows, 5), (QList<int>{1, 3}));
  // Like a selection made in one go (Select All), it is what a later Shift-click replaces.
  rows.select(QItemSelection(model.index(4, 0), model.index(4, 0)),
              QItemSelectionModel::SelectCurrent);
  EXPECT_EQ(RowsSelected(rows, 5), (QList<int>{4}));
}

// Rows removed, inserted or reset in the model must shift, grow or clear the flags with it. After
// the reset, the vector takes the new row count of 2.
TEST(RowSelection, TheModelChangingItsRowsKeepsTheFlagsInStep) {
  QStringListModel model({"a", "b", "c", "d"});
  RowSelectionModel rows(&model);
  rows.select(QItemSelection(model.index(1, 0), model.index(2, 0)), QItemSelectionModel::Select);
  model.removeRows(0, 1);
  EXPECT_EQ(RowsFlagged(rows), (QList<int>{0, 1}));
  model.insertRows(0, 2);
  EXPECT_EQ(RowsFlagged(rows), (QList<int>{2, 3}));
  model.setStringList({"x", "y"});
  EXPECT_TRUE(RowsFlagged(rows).isEmpty());
  EXPECT_EQ(rows.selectedRowFlags().size(), 2u);
}

}  // namespace
}  // namespace velloran
