// The preview of the three text-driven dialogs: the grid of every selected name beside its new
// name, kept up to date with the fields once shown, the selected count, and the key filter of
// their name fields.
#pragma once

#include "dialogs/dialogframe.h"
#include "files/folder.h"
#include "names/nametable.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QColor>
#include <QList>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace velloran {

class PlanWorker;

// The preview grid's rows: a plan's old and new names, shown from their bytes when a row is
// drawn. A row whose file will not be renamed is red, with the reason as its tooltip; a row
// that changes nothing is grey. Neither is told by its colour alone: the new name's cell says
// why after the name, and carries it as its accessible description. While the plan for new
// inputs is being worked out, every row is grey and slanted, and the plan shown stays whole until
// the next one replaces it.
class PreviewModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void setPlan(RenamePlan plan);
  void clear();
  const RenamePlan& plan() const { return plan_; }
  // Marks the rows as waiting for the plan of new inputs; setPlan and clear end it.
  void setUpdating(bool updating);
  bool updating() const { return updating_; }
  // The colour of a marked row's names on palette: red for a file that keeps its name, grey for
  // a name that does not change, each made to stand out from the palette's base colour by at
  // least 4.5:1. Invalid for a row without a mark.
  static QColor MarkColour(Outcome outcome, const QPalette& palette);
  // What the new name's cell says after the name: the reason, "unchanged", or nothing.
  static QString MarkNote(Outcome outcome);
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
  bool updating_ = false;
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
  // the folder held when "Preview" was pressed. While the plan of the fields as they stand is
  // still being worked out, that work is dropped and the plan made here, so that a batch never
  // runs with older inputs.
  RenamePlan Plan() const override;
  // True while the grid waits for the plan of the inputs as they stand.
  bool PreviewUpdating() const { return preview_.updating(); }
  // For tests: batches of at least this many files have their plans worked out off the
  // window's thread (smaller ones take no longer than a key press there); and a step the worker
  // takes before each plan, given that plan's stop token.
  void setBackgroundFrom(qsizetype files) { backgroundFrom_ = files; }
  void setBeforePlanJob(std::function<void(std::stop_token)> step);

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
  ~PreviewDialog() override;

  // Discards Enter, Escape and the characters a file name must not contain when typed into a
  // name field. Pasted text is not filtered: the rename refuses what cannot be a name.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // What every plan of one preview is made over: the selected names and the folder as they were
  // when "Preview" was pressed, made into the plans' basis by the first plan that needs it, on
  // the one thread that works out its plans.
  struct Source {
    bool inBackground = false;  // its plans are worked out off the window's thread
    NameTable names;
    Folder folder;
    std::optional<PlanBasis> basis;
    const PlanBasis& Basis();
  };

  // Rows as high as the grid's font needs, never lower than designed.
  void FitRowHeight();
  // Works the plan out again from the inputs as they are now, when a preview is shown: at once
  // for a small batch, else off the window's thread, the grid marked as updating meanwhile.
  void UpdatePreview();
  // A plan worked out off the window's thread: shown when it is for the inputs as they stand.
  void ShowPlan(quint64 version, const std::shared_ptr<const RenamePlan>& plan);

  PreviewControls controls_{};
  PreviewModel preview_;
  std::shared_ptr<Source> source_;
  bool previewShown_ = false;
  // Each change of the inputs is a new version; the grid shows the plan of shownVersion_.
  quint64 inputsVersion_ = 0;
  quint64 shownVersion_ = 0;
  qsizetype backgroundFrom_;
  PlanWorker* worker_;
};

// True for a typed character the name fields discard.
bool IsFilteredNameKey(int key, const QString& text);

}  // namespace velloran
