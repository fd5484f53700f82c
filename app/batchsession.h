// A batch's whole life over the main window's file list: the folder checked, the plan run with
// progress and Cancel, the list re-read, its record kept for undo and taken back, its report;
// and deletion.
#pragma once

#include "dialogs/progress.h"
#include "dialogs/report.h"
#include "files/folder.h"
#include "files/journal.h"
#include "names/renameplan.h"

#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>

class QWidget;

namespace velloran {

class FileList;

class BatchSession : public QObject {
  Q_OBJECT
 public:
  // What tests put into a run: a step before each file (to slow it down, or to act half-way),
  // and the clock the run's progress is timed by. Both are called on the run's own thread, never
  // the UI thread: a step that touches a window hands that over to the UI thread and waits for
  // it there. The UI thread answers meanwhile.
  struct RunHooks {
    std::function<void(qsizetype done)> beforeFile;
    RunProgress::Clock clock;
  };

  // window is the main window: the progress window, the boxes and the report open over it.
  BatchSession(QWidget* window, FileList& files);
  void setRunHooks(RunHooks hooks) { hooks_ = std::move(hooks); }
  // The journal every batch is recorded in before its first rename, and the undo taken from.
  void setJournal(std::shared_ptr<Journal> journal);
  Journal& journal() { return *journal_; }

  // Carries out a confirmed action's plan in the file list's folder: the names the folder's
  // entries decided are asked of the disk again, the files renamed in order without ever
  // replacing one, the list re-read and the files left as they were reported in style.
  void Rename(RenamePlan plan, ReportStyle style);
  // True while a batch that renamed files can be taken back.
  bool CanUndo() const { return journal_->LastUndoable() != nullptr; }
  // What the undo would take back: how many files, in which folder; 0 files when nothing.
  qsizetype UndoCount() const;
  QByteArray UndoFolder() const;
  QString UndoFolderName() const;
  // Takes every file of the last batch still recorded back to its old name, in its own folder,
  // the last renamed first; the files it does not reach stay recorded.
  void UndoLast();
  // The batches in the file list's folder are no longer undoable (its files were deleted).
  void ForgetUndo();
  // Batches that began and never ended (the program was killed in the middle): each is asked
  // about in a box, its files brought out of temporary names, and taken back or kept.
  void SettleInterrupted();
  // Deletes the selected files, from the last up, asking at each failure whether to go on.
  void DeleteSelected();

  // True while a run is going.
  bool Running() const { return activeRun_ != nullptr; }
  // Stops the run in progress before its next file; the window is closed once it has stopped,
  // or half a second later should its file call hang (the run then ends unwatched).
  void StopAndClose() {
    if (activeRun_ != nullptr) activeRun_->Leave();
    closeAfterRun_ = true;
  }

 signals:
  void undoAvailable(bool available);
  // The folder of the file list was moved or replaced; the window shows what its path leads to.
  void folderReplaced(const QByteArray& path);
  // The volume holding the file list's folder is gone; told once no run is going (a run is
  // stopped first).
  void volumeGone(const QByteArray& folder);

 private:
  // Opens the file list's folder for an action when its path still leads to the folder listed.
  // Otherwise says so, has the window show what its path leads to now, and holds nothing: the
  // action must change nothing.
  Folder ListedFolderOrSay();
  // "The folder <path> was moved or replaced; nothing was changed." in an Error box.
  void ShowFolderMoved();
  void ShowFolderMoved(const QByteArray& folder);
  // Runs a batch through folder (the file list's, just opened) under the busy cursor, with the
  // progress window when it takes long, re-reads the list and reports the files left as they
  // were. An undoable batch that renamed a file becomes the one the undo takes back.
  // An undo also names the batch it takes back and the batch's row of each of its rows.
  struct Undoing {
    quint64 batch = 0;
    std::vector<qsizetype> rows;
  };
  void CarryOut(RenamePlan& plan, Folder folder, const QByteArray& folderPath, ReportStyle style,
                const Undoing* undoing);
  // Says once that the journal cannot be written.
  void TellIfTheJournalFailed();
  // Every batch recorded in folder is no longer undoable.
  void ForgetIn(const FolderIdentity& folder);
  // Takes back what is still recorded of batch id.
  void UndoBatch(quint64 id);
  // The step a run takes before each file: the test hook, then the progress watch's.
  RenamePlan::Progress RunStep(RunProgress& progress, qsizetype total) const;
  // Closes the window when it was asked to close during the run; true when it did.
  bool CloseIfAsked();
  // Tells that the volume went when it went during the run.
  void TellIfTheVolumeWent();
  // A run in progress stops before its next file; otherwise the window is told at once.
  void onVolumeGone(const QByteArray& folder);

  QWidget* window_;
  FileList& files_;
  RunHooks hooks_;
  // Every batch, as far as it is recorded, and whether the user knows that it is not written.
  std::shared_ptr<Journal> journal_ = std::make_shared<Journal>();
  bool journalFailureTold_ = false;
  // The run in progress, whether the window is to close once it has stopped, and whether the
  // volume went during it.
  RunProgress* activeRun_ = nullptr;
  bool closeAfterRun_ = false;
  bool volumeGoneDuringRun_ = false;
};

}  // namespace velloran
