// A batch's whole life over the main window's file list.
#include "app/batchsession.h"

#include "dialogs/error.h"
#include "files/deletion.h"
#include "files/runplan.h"
#include "names/names.h"
#include "widgets/filelist.h"
#include "widgets/messages.h"

#include <QApplication>
#include <algorithm>
#include <memory>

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
    : QObject(window), window_(window), files_(files) {
  connect(&files_, &FileList::volumeGone, this, &BatchSession::onVolumeGone);
}

Folder BatchSession::ListedFolderOrSay() {
  Folder folder = files_.OpenListedFolder();
  if (folder.isOpen()) return folder;
  const QByteArray directory = files_.Directory();
  ShowFolderMoved();
  emit folderReplaced(directory);
  return {};
}

void BatchSession::ShowFolderMoved() {
  MessageDlg(window_, BoxKind::Error,
             tr("The folder %1 was moved or replaced; nothing was changed.")
                 .arg(DisplayName(files_.Directory())),
             BoxButtons::Ok);
}

RenamePlan::Progress BatchSession::RunStep(RunProgress& progress, qsizetype total) const {
  return [hook = hooks_.beforeFile, step = progress.step(), total](qsizetype done) {
    if (hook && done < total) hook(done);
    return step(done);
  };
}

bool BatchSession::CloseIfAsked() {
  if (!closeAfterRun_) return false;
  closeAfterRun_ = false;
  volumeGoneDuringRun_ = false;
  window_->close();
  return true;
}

void BatchSession::TellIfTheVolumeWent() {
  if (!volumeGoneDuringRun_) return;
  volumeGoneDuringRun_ = false;
  emit volumeGone(files_.Directory());
}

void BatchSession::onVolumeGone(const QByteArray& folder) {
  if (activeRun_ == nullptr) {
    emit volumeGone(folder);
    return;
  }
  // Renaming on, through a descriptor, in a volume lazily detached would change files that no
  // path reaches any more.
  activeRun_->Cancel();
  volumeGoneDuringRun_ = true;
}

void BatchSession::Rename(RenamePlan plan, ReportStyle style) {
  Folder folder = ListedFolderOrSay();
  if (!folder.isOpen()) return;
  plan.LeaveTakenNamesToTheDisk();
  CarryOut(plan, std::move(folder), style, true);
}

void BatchSession::CarryOut(RenamePlan& plan, Folder folder, ReportStyle style, bool undoable) {
  const FolderIdentity batchFolder = folder.Identity();
  // The run's own: should it be left running on a hung disk, it keeps them.
  struct Job {
    RenamePlan plan;
    Folder folder;
  };
  const auto job = std::make_shared<Job>(Job{std::move(plan), std::move(folder)});
  {
    const FileList::WatchPause ownRun(files_);
    BusyCursor busy;
    RunProgress progress(window_, tr("Renaming"), job->plan.size(), hooks_.clock);
    activeRun_ = &progress;
    const RunProgress::End end = progress.Run([job, step = RunStep(progress, job->plan.size())] {
      RunPlan(job->plan, job->folder, step);
      job->folder = Folder();  // the volume is held no longer than the run
    });
    activeRun_ = nullptr;
    if (end == RunProgress::End::Left) {
      CloseIfAsked();
      return;
    }
    plan = std::move(job->plan);
    if (!volumeGoneDuringRun_) files_.Refresh();
  }
  // The list now holds what the path leads to; a batch in another folder cannot be taken back
  // from here. A volume that went away under a run that kept going is no other folder: its batch
  // is kept, to be taken back should the same folder come back.
  if (undoable && plan.MovedCount() > 0) {
    if (!volumeGoneDuringRun_ && (batchFolder.IsSameFolder(files_.ListedIdentity()) ||
                                  plan.runEndedBy() == Outcome::VolumeGone)) {
      lastBatch_ = plan;
      lastBatchFolder_ = batchFolder;
      emit undoAvailable(true);
    } else {
      ForgetUndo();  // the batch before this one is no longer the last
    }
  }
  if (CloseIfAsked()) return;
  if (plan.FailureCount() > 0) {
    Terrorfrm window(window_);
    window.FormInit(ReportCaption(style), ReportLines(plan, files_.Directory(), style));
    window.exec();
  }
  TellIfTheVolumeWent();
}

void BatchSession::ForgetUndo() {
  lastBatch_ = RenamePlan();
  lastBatchFolder_ = FolderIdentity();
  emit undoAvailable(false);
}

void BatchSession::UndoLast() {
  if (!CanUndo()) return;
  RenamePlan back = lastBatch_.Reversed();
  const bool sameFolder = lastBatchFolder_.IsSameFolder(files_.ListedIdentity());
  ForgetUndo();
  Folder folder = ListedFolderOrSay();
  if (!folder.isOpen()) return;
  // The list was re-read from a path that another folder has taken since the batch ran.
  if (!sameFolder) {
    ShowFolderMoved();
    return;
  }
  CarryOut(back, std::move(folder), ReportStyle::Failures, false);
}

void BatchSession::DeleteSelected() {
  Folder folder = ListedFolderOrSay();
  if (!folder.isOpen()) return;
  ForgetUndo();
  const QByteArray directory = files_.Directory();
  // The run's own, as a rename's: the selected entries from the last up, so the rows still to
  // visit keep their indexes.
  struct Job {
    Folder folder;
    QList<int> rows;
    NameTable names;
    qsizetype next = 0;  // the index of the next entry to delete
    QList<int> deleted;
    qsizetype failed = -1;
  };
  const auto job = std::make_shared<Job>();
  job->folder = std::move(folder);
  job->rows = files_.SelectedRows();
  std::reverse(job->rows.begin(), job->rows.end());
  const qsizetype total = job->rows.size();
  job->names.reserve(total, total * 16);
  for (int row : job->rows) job->names.append(files_.Items(row));
  const FileList::WatchPause ownRun(files_);
  RunProgress progress(window_, tr("Deleting"), total, hooks_.clock);
  activeRun_ = &progress;
  const RenamePlan::Progress step = RunStep(progress, total);
  // The work stops at a failure: the deleted entries are taken out of the list together, and
  // before the question, so the list shows the truth; "Yes" sets it going again on the rest.
  const auto deleteDown = [job, step] {
    DeleteInTurn(job->folder, job->names, job->next, step,
                 [&run = *job](qsizetype k, DeleteResult result) {
                   run.next = k + 1;
                   if (result != DeleteResult::Deleted) {
                     run.failed = k;
                     return false;
                   }
                   run.deleted << run.rows[k];
                   return true;
                 });
  };
  for (;;) {
    job->failed = -1;
    if (progress.Run(deleteDown) == RunProgress::End::Left) {
      activeRun_ = nullptr;
      CloseIfAsked();
      return;
    }
    files_.DeleteEntries(job->deleted);
    job->deleted.clear();
    if (job->failed < 0 || progress.Cancelled()) break;
    if (MessageDlg(window_, BoxKind::Error,
                   DeleteFailureQuestion(directory, job->names.at(job->failed).toByteArray()),
                   BoxButtons::YesNo) != BoxAnswer::Yes ||
        job->next >= total)
      break;
  }
  activeRun_ = nullptr;
  job->folder = Folder();
  if (!CloseIfAsked()) TellIfTheVolumeWent();
}

}  // namespace velloran
