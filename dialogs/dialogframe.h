// What the action dialogs and the report window share: placement over the main window, a fixed
// border, and for the action dialogs the confirmation flag and the batch they hand back.
#pragma once

#include <QDialog>
#include <QList>
#include <QMargins>

#include "names/newnames.h"
#include "names/renameplan.h"

class QAbstractItemView;

namespace velloran {

class FileList;
class TextFit;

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
  // Lays the controls out again for their texts, as after one of them changed.
  void FitTexts();
  // Escape is no way out: these windows end by their buttons and the close box alone.
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

  QWidget* mainWindow_;

 private:
  // Every control shows its whole text: grown where its font or language needs more room than
  // designed, the window with them.
  TextFit* textFit_ = nullptr;
  // The lists without a label, spoken by the window's caption.
  QList<QAbstractItemView*> captionNamed_;
  // The window's own frame once it is on screen; until then the main window's, which the same
  // window manager draws.
  QMargins frame_;
};

// A dialog that ends either confirmed (its action button) or not (every other way out), and
// hands back the batch its fields describe.
class ActionDialog : public DialogFrame {
  Q_OBJECT
 public:
  bool Confirmed() const { return confirmed_; }
  // The batch the fields describe as they stand: the selected files, each with its new name by
  // the action's rule and what will become of it. Made over the folder's limits alone: whether a
  // name is taken is for the disk to say when the batch runs.
  virtual RenamePlan Plan() const;

 protected:
  ActionDialog(QWidget* mainWindow, const FileList& files);
  // The action's new-name rule over the values the dialog shows now.
  virtual NewNameRule Rule() const = 0;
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

 protected:
  const FileList& files_;
};

}  // namespace velloran
