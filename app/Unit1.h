// The main window: the browser on the left and right, the bottom row of buttons, the actions
// menu, the run of every action over the selected files, deletion, and the settings file.
#pragma once

#include "operations/progress.h"
#include "operations/rename.h"
#include "platform/versioninfo.h"
#include "rules/fileservice.h"
#include "rules/newnames.h"
#include "rules/renameplan.h"

#include <QByteArray>
#include <QIcon>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QMenu;

namespace Ui {
class TForm1;
}

namespace velloran {

class FileList;

// Where the window goes in the work area: centred, or at the screen's edge (0) on an axis where
// the work area is smaller than the window.
QPoint PlaceInWorkArea(const QRect& workArea, const QSize& outerSize);

// The settings file of an executable: its path with the extension ".ini", bytes as the system
// gives them.
QByteArray SettingsPathFor(const QByteArray& executablePath);

// The running executable's own path, bytes as the system gives them; empty when unknown.
QByteArray ExecutablePath();
// The main window's client area at start, given the frame the window manager draws around it:
// the designed 734 x 514, grown where the frame is thinner than designed so that the outer size
// still reaches the 750 x 550 minimum, and placed in the work area by its outer size.
QRect StartingGeometry(const QRect& workArea, const QMargins& frame);


// The icon every window of the program carries, the same drawing the desktop entry shows.
QIcon ApplicationIcon();

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  // settingsPath is the INI file beside the executable; the browser opens startFolder.
  TForm1(QByteArray settingsPath, const VersionInfo& version, const QByteArray& startFolder,
         QWidget* parent = nullptr);
  ~TForm1() override;

  const RenameSettings& renameSettings() const { return settings_; }
  // What tests put into a run: a step before each file (to slow it down, or to act half-way),
  // and the clock the run's progress is timed by.
  struct RunHooks {
    std::function<void(qsizetype done)> beforeFile;
    RunProgress::Clock clock;
  };
  void setRunHooks(RunHooks hooks) { hooks_ = std::move(hooks); }
  // Settings kept per user may live in a folder that does not exist yet: each save makes it first.
  void setMakesSettingsFolder(bool makes) { makesSettingsFolder_ = makes; }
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
  void btnrenameClick();
  void btnsearchreplaceclick();
  void btnchangecaseclick();
  void RenameFileExtensions1Click();
  // Takes every file of the last batch back to its old name, the last renamed first.
  void UndoLastRenameClick();
  void btndeleteClick();

  void GetSettings();
  void SaveSettings();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Which window lists the files an action could not rename.
  enum class Report {
    Conflicts,  // the extension action's conflict window: taken targets without a reason
    Failures,   // "Some files could not be renamed": every line with its reason
  };
  // The file work of a confirmed action: the selected names planned by the rule, renamed in
  // list order without ever replacing a file, the list re-read, and the files left as they
  // were listed.
  void RenameSelected(const NewNameRule& rule, Report report);
  // Runs a planned batch in the file list's folder under the busy cursor, with the progress
  // window when it takes long, re-reads the list and lists the files left as they were. An
  // undoable batch that renamed a file becomes the one "Undo Last Rename" takes back.
  void CarryOut(RenamePlan& plan, Report report, bool undoable);
  // Nothing left to undo: after an undo, a deletion, or when another folder is opened.
  void ForgetUndo();
  // The step a run takes before each file: the test hook, then the progress watch.
  RenamePlan::Progress RunStep(RunProgress& progress, qsizetype total);
  void buildMenu();
  void openFolder(const QByteArray& folder);
  // True when the file list's folder is still where it was listed. Otherwise says so, shows
  // what its path leads to now, and gives false: the action must change nothing.
  bool FolderStillListed();
  // "The folder <path> was moved or replaced; nothing was changed." in an Error box.
  void ShowFolderMoved();
  // Sizes and places the window by StartingGeometry with the frame as known now.
  void placeInWorkArea();

  std::unique_ptr<Ui::TForm1> ui_;
  QMenu* renamepopup_;
  QAction* undoAction_ = nullptr;
  // The last batch that renamed files, and the folder it renamed them in.
  RenamePlan lastBatch_;
  Folder lastBatchFolder_;
  // The run in progress, and whether the window is to close once it has stopped.
  RunProgress* activeRun_ = nullptr;
  bool closeAfterRun_ = false;
  RunHooks hooks_;
  QByteArray settingsPath_;
  bool makesSettingsFolder_ = false;
  RenameSettings settings_;
  // The frame around the window: the designed one until the window manager has framed the
  // window, then the window manager's.
  QMargins frame_;
  bool frameKnown_ = false;
};

}  // namespace velloran
