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

// Rows of old and new names for the preview grid; names are shown from their bytes. A new name
// is worked out when its row is asked for, so a preview of 100,000 names costs what the grid
// shows rather than what it holds.
class PreviewModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // The new name of the index-th name, index counting from 0.
  using Rule = std::function<QByteArray(const QByteArray& name, qsizetype index)>;
  using QAbstractTableModel::QAbstractTableModel;

  // rule must hold its inputs by value: the rows keep showing what they showed when set.
  void setNames(QList<QByteArray> names, Rule rule);
  void clear();
  // A row's old name and its new one, as the grid shows them.
  const QByteArray& oldName(int row) const { return names_[row]; }
  QByteArray newName(int row) const { return rule_(names_[row], row); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QList<QByteArray> names_;
  Rule rule_;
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
  void ClearPreview();
  // Fills the grid with every selected name beside its new name.
  void DoPreview();
  virtual void btnpreviewClick() { DoPreview(); }
  // The action's new-name rule over the values the dialog shows now.
  virtual PreviewModel::Rule NewNameRule() const = 0;

  // Discards Enter, Escape and the characters a file name must not contain when typed into a
  // name field. Pasted text is not filtered: the rename refuses what cannot be a name.
  bool eventFilter(QObject* watched, QEvent* event) override;

  const FileList& files_;

 private:
  PreviewControls controls_{};
  PreviewModel preview_;
};

// True for a typed character the name fields discard.
bool IsFilteredNameKey(int key, const QString& text);

}  // namespace velloran
