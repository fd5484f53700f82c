// The main window: the browser on the left and right, the bottom row of buttons, the actions
// menu and its handlers, and the rename settings it keeps for the whole run. A batch's life is
// the batch session's.
#pragma once

#include "app/batchsession.h"
#include "app/versioninfo.h"
#include "names/renamesettings.h"

#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QWidget>
#include <memory>
#include <utility>

class QMenu;
class QPushButton;

namespace Ui {
class TForm1;
}

namespace velloran {

class FileList;

// Where the window goes in the work area: centred, or at the screen's edge (0) on an axis where
// the work area is smaller than the window.
QPoint PlaceInWorkArea(const QRect& workArea, const QSize& outerSize);

// The main window's client area at start, given the frame the window manager draws around it:
// the designed 734 x 514, grown where the frame is thinner than designed so that the outer size
// still reaches the 750 x 550 minimum, at least leastWidth wide where the work area has room
// (for captions that need it), no larger than a work area smaller than the minimum, and placed
// in the work area by its outer size.
QRect StartingGeometry(const QRect& workArea, const QMargins& frame, int leastWidth = 0);

// The outer size the main window may not be shrunk below: the designed 750 x 550, and never
// more than a work area smaller than that, so that the whole window and its row of buttons stay
// on the screen.
QSize MinimumOuterSize(const QSize& workArea);

// The icon every window of the program carries, the same drawing the desktop entry shows.
QIcon ApplicationIcon();

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  // settingsPath is the settings file; the browser opens startFolder.
  TForm1(QByteArray settingsPath, const VersionInfo& version, const QByteArray& startFolder,
         QWidget* parent = nullptr);
  ~TForm1() override;

  const RenameSettings& renameSettings() const { return settings_; }
  using RunHooks = BatchSession::RunHooks;
  void setRunHooks(RunHooks hooks) { session_->setRunHooks(std::move(hooks)); }
  // Settings kept per user may live in a folder that does not exist yet: each save makes it first.
  void setMakesSettingsFolder(bool makes) { makesSettingsFolder_ = makes; }
  // The journal of batches, when not beside the settings file (JournalPathFor); makeFolder: its
  // folder is made on the first write.
  void setJournalPath(const QByteArray& path, bool makeFolder);
  FileList& fileList();

  // Handlers, named after the control and the event.
  void FormCreate(const VersionInfo& version);
  void FormResize();
  void WMGetMinMaxInfo();
  void btnexitClick();
  void FormCloseQuery();
  void SelectAllClick();
  void SelectNoneClick();
  void InvertSelectionClick();
  void btnrenameMouseDown();
  // The same from the keyboard and from assistive technology: Space or Enter on "Actions...",
  // its accessible press action, or the menu key or Shift+F10 in the file list.
  void btnrenameKeyDown();
  void btnrenameClick();
  void btnsearchreplaceclick();
  void btnchangecaseclick();
  void RenameFileExtensions1Click();
  // Takes every file of the last batch back to its old name, the last renamed first.
  void UndoLastRenameClick();
  // F5, and a change another program made in the shown folder: both lists read again, the
  // selection, the current entry and the scroll positions kept.
  void ReloadFolder();
  void btndeleteClick();

  void GetSettings();
  void SaveSettings();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shows the action's dialog modally and, once it is closed with its action button, carries
  // out the batch it hands back.
  template <class Dialog, class... Arguments>
  void RunOperation(ReportStyle style, Arguments&&... arguments);
  void buildMenu();
  // Opens the actions menu below "Actions...", or warns when there is nothing to act on; from
  // the keyboard with its first item active, so that the arrows and Enter go on from there.
  void ShowActionsMenu(bool fromKeyboard);
  // Grows each button of the bottom row where its caption needs more room than designed in the
  // font in use, then lays the row out again.
  void FitButtonsToTexts();
  // The width the bottom row needs on one line.
  int ButtonRowWidth() const;
  // Moves the browser to folder; the last batch is then no longer undoable from here.
  void openFolder(const QByteArray& folder);
  // The same once the folder list shows folder already.
  void showFolder(const QByteArray& folder);
  // The volume holding folder went away while it was shown: the browser moves up to the nearest
  // folder above it that is still there, and says why.
  void leaveVanishedVolume(const QByteArray& folder);
  // Sizes and places the window by StartingGeometry with the frame as known now.
  void placeInWorkArea();
  // The undo item enabled, and naming what it would take back.
  void updateUndoItem();
  // Once the window is first shown: a damaged journal said, then any batch it holds that never
  // ended asked about.
  void checkJournal();
  // Follows a change on disk once nothing is in the way: a dialog open over the window or a run
  // going would see the list change under it.
  void followDisk();

  std::unique_ptr<Ui::TForm1> ui_;
  QMenu* renamepopup_;
  QAction* undoAction_ = nullptr;
  BatchSession* session_;
  QByteArray settingsPath_;
  bool makesSettingsFolder_ = false;
  RenameSettings settings_;
  // The frame around the window: the designed one until the window manager has framed the
  // window, then the window manager's.
  QMargins frame_;
  bool frameKnown_ = false;
  // A change on disk waits for a dialog or a run to end.
  bool followPending_ = false;
  bool journalChecked_ = false;
  // The bottom row's buttons as designed, from the right, and the panel's height.
  QList<std::pair<QPushButton*, QRect>> designButtons_;
  int designPanelHeight_ = 0;
};

}  // namespace velloran
