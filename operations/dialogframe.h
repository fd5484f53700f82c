// What the action dialogs and the conflict window share: placement over the main window, a fixed
// border, the confirmation flag, and for the text-driven dialogs the selected count, the preview
// grid and the key filter of their name fields.
#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QMargins>
#include <functional>

#include "rules/renameplan.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace velloran {

class FileList;

// Where a window of outer size ownOuter goes to stand centred over the main window's outer
// rectangle mainOuter: the differences are halved as unsigned numbers, the remainder dropped.
QPoint CenteredOver(const QRect& mainOuter, const QSize& ownOuter);

// A fixed-size window centred over the main window, with only the close box in its title bar
// and the hand cursor on every button.
class DialogFrame : public QDialog {
  Q_OBJECT
 protected:
  explicit DialogFrame(QWidget* mainWindow);
  // Run once the layout is set up: fixes the border and places the window.
  void FormCreate(bool toolWindow = false);
  // Centres the window by its outer size over the main window's.
  void CenterOverMainWindow();
  // Escape is no way out: these windows end by their buttons and the close box alone.
  void keyPressEvent(QKeyEvent* event) override;

  QWidget* mainWindow_;

 private:
  // The window's own frame once it is on screen; until then the main window's, which the same
  // window manager draws.
  QMargins frame_;
};

// A dialog that ends either confirmed (its action button) or not (every other way out).
class ActionDialog : public DialogFrame {
  Q_OBJECT
 public:
  bool Confirmed() const { return confirmed_; }

 protected:
  using DialogFrame::DialogFrame;
  // The action button: confirm, then close.
  void btnrenameClick();
  // Runs once on every close, whichever way it came: the action button, "Close", the close
  // box or the window system.
  virtual void FormCloseQuery() {}

  void done(int result) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void runCloseQuery();

  bool confirmed_ = false;
  bool closeQueried_ = false;
};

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
  const QByteArray& oldName(int row) const { return plan_.oldName(row); }
  const QByteArray& newName(int row) const { return plan_.newName(row); }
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
  // The action's new-name rule over the values the dialog shows now.
  virtual NewNameRule Rule() const = 0;
  // False while the inputs are such that "Preview" would refuse them: the grid is then empty.
  virtual bool InputsPreviewable() const { return true; }
  // Once a preview is shown, every change of this input shows the new plan at once.
  void FollowInput(QLineEdit* field);
  void FollowInput(QAbstractButton* button);

  // Discards Enter, Escape and the characters a file name must not contain when typed into a
  // name field. Pasted text is not filtered: the rename refuses what cannot be a name.
  bool eventFilter(QObject* watched, QEvent* event) override;

  const FileList& files_;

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
