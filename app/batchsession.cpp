// A batch's whole life over the main window's file list.
#include "app/batchsession.h"

#include "dialogs/error.h"
#include "files/deletion.h"
#include "files/runplan.h"
#include "names/names.h"
#include "widgets/filelist.h"
#include "widgets/messages.h"

#include <QApplication>

namespace velloran {

namespace {

// The hourglass for the length of an action's file work.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

BatchSession::BatchSession(QWidget* window, FileList& files)
    : QObject(window), window_(window), files_(files) {}

bool BatchSession::FolderStillListed() {
  if (files_.HeldFolder().IsAt(files_.Directory())) return true;
  const QByteArray directory = files_.Directory();
  ShowFolderMoved();
  emit folderReplaced(directory);
  return false;
}

void BatchSession::ShowFolderMoved() {
  MessageDlg(window_, BoxKind::Error,
             tr("The folder %1 was moved or replaced; nothing was changed.")
                 .arg(DisplayName(files_.Directory())),
             BoxButtons::Ok);
}

RenamePlan::Progress BatchSession::RunStep(RunProgress& progress, qsizetype total) {
  return [this, &progress, total](qsizetype done) {
    if (hooks_.beforeFile && done < total) hooks_.beforeFile(done);
    return progress(done);
  };
}

bool BatchSession::CloseIfAsked() {
  if (!closeAfterRun_) return false;
  closeAfterRun_ = false;
  window_->close();
  return true;
}

void BatchSession::Rename(RenamePlan plan, ReportStyle style) {
  if (!FolderStillListed()) return;
  plan.LeaveTakenNamesToTheDisk();
  CarryOut(plan, style, true);
}

void BatchSession::CarryOut(RenamePlan& plan, ReportStyle style, bool undoable) {
  Folder batchFolder = files_.HeldFolder().Duplicate();
  {
    const FileList::WatchPause ownRun(files_);
    BusyCursor busy;
    RunProgress progress(window_, tr("Renaming"), plan.size(), hooks_.clock);
    activeRun_ = &progress;
    RunPlan(plan, batchFolder, RunStep(progress, plan.size()));
    activeRun_ = nullptr;
    files_.Refresh();
  }
  // The list now holds what the path leads to; a batch in another folder cannot be taken back
  // from here. A volume that went away is no other folder: its batch is kept, to be taken back
  // should the same folder come back.
  if (undoable && plan.MovedCount() > 0) {
    if (batchFolder.IsSameFolder(files_.HeldFolder()) || plan.runEndedBy() == Outcome::VolumeGone) {
      lastBatch_ = plan;
      lastBatchFolder_ = std::move(batchFolder);
      emit undoAvailable(true);
    } else {
      ForgetUndo();  // the batch before this one is no longer the last
    }
  }
  if (CloseIfAsked() || plan.FailureCount() == 0) return;
  Terrorfrm window(window_);
  window.FormInit(ReportCaption(style), ReportLines(plan, files_.Directory(), style));
  window.exec();
}

void BatchSession::ForgetUndo() {
  lastBatch_ = RenamePlan();
  lastBatchFolder_ = Folder();
  emit undoAvailable(false);
}

void BatchSession::UndoLast() {
  if (!CanUndo()) return;
  RenamePlan back = lastBatch_.Reversed();
  const bool sameFolder = lastBatchFolder_.IsSameFolder(files_.HeldFolder());
  ForgetUndo();
  if (!FolderStillListed()) return;
  // The list was re-read from a path that another folder has taken since the batch ran.
  if (!sameFolder) {
    ShowFolderMoved();
    return;
  }
  CarryOut(back, ReportStyle::Failures, false);
}

void BatchSession::DeleteSelected() {
  if (!FolderStillListed()) return;
  ForgetUndo();
  const QByteArray directory = files_.Directory();
  const Folder folder = files_.HeldFolder().Duplicate();
  const QList<int> selected = files_.SelectedRows();
  const FileList::WatchPause ownRun(files_);
  RunProgress progress(window_, tr("Deleting"), selected.size(), hooks_.clock);
  activeRun_ = &progress;
  const RenamePlan::Progress step = RunStep(progress, selected.size());
  // From the last entry down, so the rows still to visit keep their indexes. Deleted entries
  // are taken out of the list together, and before any question, so the list shows the truth.
  NameTable names;
  names.reserve(selected.size(), selected.size() * 16);
  for (qsizetype k = selected.size() - 1; k >= 0; --k) names.append(files_.Items(selected[k]));
  QList<int> deleted;
  deleted.reserve(selected.size());
  DeleteInTurn(folder, names, step, [&](qsizetype k, DeleteResult result) {
    const int row = selected[selected.size() - 1 - k];
    if (result == DeleteResult::Deleted) {
      deleted << row;
      return true;
    }
    files_.DeleteEntries(deleted);
    deleted.clear();
    return MessageDlg(window_, BoxKind::Error,
                      DeleteFailureQuestion(directory, names.at(k).toByteArray()),
                      BoxButtons::YesNo) == BoxAnswer::Yes;
  });
  activeRun_ = nullptr;
  files_.DeleteEntries(deleted);
  CloseIfAsked();
}

}  // namespace velloran
