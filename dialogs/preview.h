// The preview of the three text-driven dialogs: the grid of every selected name beside its new
// name, kept up to date with the fields once shown, the selected count, and the key filter of
// their name fields.
#pragma once

#include "dialogs/dialogframe.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QList>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace velloran {

// The preview grid's rows: a plan's old and new names, shown from their bytes when a row is
// drawn. A row whose file will not be renamed is red, with the reason as its tooltip; a row
// that changes nothing is grey.
class PreviewModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void setPlan(RenamePlan plan);
  void clear();
  const RenamePlan& plan() const { return plan_; }
  // A row's old name and its new one, as the grid shows them, and what will become of it.
  QByteArray oldName(int row) const { return plan_.oldName(row).toByteArray(); }
  QByteArray newName(int row) const { return plan_.newName(row).toByteArray(); }
  Outcome outcome(int row) const { return plan_.outcome(row); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  RenamePlan plan_;
};

// The controls of a text-driven dialog that the frame works with.
struct PreviewControls {
  QLabel* lblcount;
  QTableView* lvpreview;
  QPushButton* btnpreview;
  QPushButton* btnrename;
  QPushButton* btnclose;
  QList<QLineEdit*> nameFields;  // filtered as names are typed
};

// The shared behaviour of the three dialogs that preview new names.
class PreviewDialog : public ActionDialog {
  Q_OBJECT
 public:
  const PreviewModel& preview() const { return preview_; }
  // The plan the preview shows, when one is shown for the fields as they stand: made over what
  // the folder held when "Preview" was pressed.
  RenamePlan Plan() const override;

 protected:
  PreviewDialog(QWidget* mainWindow, const FileList& files);
  void attachControls(const PreviewControls& controls);

  void ShowSelectedCount();
  // Empties the grid; it stays empty until the next "Preview".
  void ClearPreview();
  // Fills the grid with every selected name beside its new name, the folder read afresh, and
  // keeps it up to date with the inputs from now on.
  void DoPreview();
  virtual void btnpreviewClick() { DoPreview(); }
  // False while the inputs are such that "Preview" would refuse them: the grid is then empty.
  virtual bool InputsPreviewable() const { return true; }
  // Once a preview is shown, every change of this input shows the new plan at once.
  void FollowInput(QLineEdit* field);
  void FollowInput(QAbstractButton* button);

  // Discards Enter, Escape and the characters a file name must not contain when typed into a
  // name field. Pasted text is not filtered: the rename refuses what cannot be a name.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Works the plan out again from the inputs as they are now, when a preview is shown.
  void UpdatePreview();

  PreviewControls controls_{};
  PreviewModel preview_;
  // The selected names and what the folder held when "Preview" was last pressed.
  PlanBasis basis_;
  bool previewShown_ = false;
};

// True for a typed character the name fields discard.
bool IsFilteredNameKey(int key, const QString& text);

}  // namespace velloran
