// A batch's whole life over the main window's file list.
#include "app/batchsession.h"

#include "dialogs/error.h"
#include "files/deletion.h"
#include "files/interrupted.h"
#include "files/runplan.h"
#include "names/names.h"
#include "widgets/filelist.h"
#include "widgets/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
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

// A folder's own name, as the undo's menu item shows it.
QString FolderName(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  const QByteArray name = slash >= 0 && slash + 1 < path.size() ? path.mid(slash + 1) : path;
  return DisplayName(name);
}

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

void BatchSession::ShowFolderMoved() { ShowFolderMoved(files_.Directory()); }

void BatchSession::ShowFolderMoved(const QByteArray& folder) {
  MessageDlg(
      window_, BoxKind::Error,
      tr("The folder %1 was moved or replaced; nothing was changed.").arg(DisplayName(folder)),
      BoxButtons::Ok);
}

void BatchSession::setJournal(std::shared_ptr<Journal> journal) {
  journal_ = journal ? std::move(journal) : std::make_shared<Journal>();
  emit undoAvailable(CanUndo());
}

void BatchSession::TellIfTheJournalFailed() {
  if (journalFailureTold_ || journal_->writable() || journal_->path().isEmpty()) return;
  journalFailureTold_ = true;
  MessageDlg(window_, BoxKind::Warning,
             tr("The journal %1 cannot be written: this batch cannot be undone after a restart.")
                 .arg(DisplayName(journal_->path())),
             BoxButtons::Ok);
}

qsizetype BatchSession::UndoCount() const {
  const JournalBatch* batch = journal_->LastUndoable();
  return batch != nullptr ? batch->UndoableCount() : 0;
}

QByteArray BatchSession::UndoFolder() const {
  const JournalBatch* batch = journal_->LastUndoable();
  return batch != nullptr ? batch->folder : QByteArray();
}

QString BatchSession::UndoFolderName() const { return FolderName(UndoFolder()); }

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
  CarryOut(plan, std::move(folder), files_.Directory(), style, nullptr);
}

void BatchSession::CarryOut(RenamePlan& plan, Folder folder, const QByteArray& folderPath,
                            ReportStyle style, const Undoing* undoing) {
  const FolderIdentity batchFolder = folder.Identity();
  const bool listed =
      folderPath == files_.Directory() || batchFolder.IsSameFolder(files_.ListedIdentity());
  // The run's own: should it be left running on a hung disk, it keeps them, and records its
  // end in the journal itself.
  struct Job {
    RenamePlan plan;
    Folder folder;
    std::shared_ptr<Journal> journal;
    QByteArray folderPath;
    Undoing undoing;
    bool undo = false;
    quint64 batch = 0;  // the journal's batch of a new batch
  };
  const auto job = std::make_shared<Job>();
  job->plan = std::move(plan);
  job->folder = std::move(folder);
  job->journal = journal_;
  job->folderPath = folderPath;
  job->undo = undoing != nullptr;
  if (undoing != nullptr) job->undoing = *undoing;
  {
    const FileList::WatchPause ownRun(files_);
    BusyCursor busy;
    RunProgress progress(window_, tr("Renaming"), job->plan.size(), hooks_.clock);
    activeRun_ = &progress;
    const RunProgress::End end = progress.Run([job, step = RunStep(progress, job->plan.size())] {
      Journal& journal = *job->journal;
      if (job->undo) {
        RunPlan(job->plan, job->folder, step);
      } else {
        job->batch = RunRecorded(job->plan, job->folder, job->folderPath, journal, step);
      }
      job->folder = Folder();  // the volume is held no longer than the run
      if (job->undo) {
        // The rows not reached stay to be taken back; every other is done with.
        std::vector<qsizetype> done;
        for (qsizetype r = 0; r < job->plan.size(); ++r)
          if (job->plan.outcome(r) != Outcome::NotRun)
            done.push_back(job->undoing.rows[static_cast<size_t>(r)]);
        journal.Undone(job->undoing.batch, done);
      }
    });
    activeRun_ = nullptr;
    if (end == RunProgress::End::Left) {
      CloseIfAsked();
      return;
    }
    plan = std::move(job->plan);
    if (!volumeGoneDuringRun_ && (listed || undoing == nullptr)) files_.Refresh();
  }
  // Dropping the oldest batches writes the whole journal again: that waits until the window is
  // idle, rather than keeping a run waiting.
  QTimer::singleShot(0, this, [journal = journal_] { journal->Compact(); });
  // The list now holds what the path leads to; a batch in a folder that moved during the run
  // cannot be taken back by its path. A volume that went away under a run that kept going is
  // no other folder: its batch is kept, to be taken back should the same folder come back.
  // The batches before it in that folder can no longer be taken back in order either.
  if (undoing == nullptr && plan.MovedCount() > 0 &&
      !(!volumeGoneDuringRun_ && (batchFolder.IsSameFolder(files_.ListedIdentity()) ||
                                  plan.runEndedBy() == Outcome::VolumeGone)))
    ForgetIn(batchFolder);
  emit undoAvailable(CanUndo());
  if (CloseIfAsked()) return;
  if (undoing == nullptr) TellIfTheJournalFailed();
  if (plan.FailureCount() > 0) {
    Terrorfrm window(window_);
    window.FormInit(ReportCaption(style), ReportLines(plan, folderPath, style));
    window.exec();
  }
  TellIfTheVolumeWent();
}

void BatchSession::ForgetUndo() {
  ForgetIn(files_.ListedIdentity());
  emit undoAvailable(CanUndo());
}

void BatchSession::ForgetIn(const FolderIdentity& folder) {
  std::vector<quint64> ids;
  for (const JournalBatch& batch : journal_->batches())
    if (!batch.forgotten && batch.folderIdentity.IsSameFolder(folder)) ids.push_back(batch.id);
  for (quint64 id : ids) journal_->Forget(id);
}

void BatchSession::UndoLast() {
  const JournalBatch* last = journal_->LastUndoable();
  if (last == nullptr) return;
  UndoBatch(last->id);
}

void BatchSession::UndoBatch(quint64 id) {
  const JournalBatch* batch = journal_->Find(id);
  if (batch == nullptr || batch->UndoableCount() == 0) return;
  Undoing undoing{id, {}};
  RenamePlan back = batch->UndoPlan(undoing.rows);
  const QByteArray path = batch->folder;
  const FolderIdentity identity = batch->folderIdentity;
  // The batch's own folder, through the checks of every run: the batch stays recorded when its
  // path no longer leads there.
  Folder folder(path);
  const FolderIdentity found = folder.Identity();
  if (!folder.isOpen() || !found.IsSameFolder(identity)) {
    folder = Folder();
    ShowFolderMoved(path);
    // The list shows what the path leads to now.
    if (path == files_.Directory() && !found.IsSameFolder(files_.ListedIdentity()))
      emit folderReplaced(path);
    return;
  }
  CarryOut(back, std::move(folder), path, ReportStyle::Failures, &undoing);
}

void BatchSession::SettleInterrupted() {
  // A batch another window is still running is not this window's to settle.
  const std::vector<quint64> open = journal_->ClaimInterrupted();
  for (quint64 id : open) {
    JournalBatch* batch = journal_->Find(id);
    if (batch == nullptr) continue;
    const QByteArray path = batch->folder;
    QMessageBox box(QMessageBox::Warning, tr("Interrupted Rename"),
                    tr("A rename of %1 files in %2 was interrupted after %3 files.")
                        .arg(QLocale().toString(batch->size()), DisplayName(path),
                             QLocale().toString(batch->reached)),
                    QMessageBox::NoButton, window_);
    box.setObjectName(QStringLiteral("interruptedBox"));
    QPushButton* undo = box.addButton(tr("Undo"), QMessageBox::AcceptRole);
    undo->setObjectName(QStringLiteral("undoButton"));
    QPushButton* keep = box.addButton(tr("Keep"), QMessageBox::RejectRole);
    keep->setObjectName(QStringLiteral("keepButton"));
    box.setDefaultButton(undo);
    box.setEscapeButton(keep);
    box.exec();
    const bool undoIt = box.clickedButton() == undo;
    batch = journal_->Find(id);
    if (batch == nullptr) continue;
    Folder folder(path);
    if (!folder.isOpen() || !folder.Identity().IsSameFolder(batch->folderIdentity)) {
      // Nothing is guessed at in a folder that is not the batch's own.
      journal_->End(id, std::vector<Outcome>(static_cast<size_t>(batch->size()), Outcome::NotRun),
                    {});
      ShowFolderMoved(path);
      continue;
    }
    QHash<qsizetype, QByteArray> keptAs;
    std::vector<Outcome> where;
    {
      const FileList::WatchPause ownRun(files_);
      BusyCursor busy;
      where = BringBack(*batch, folder, keptAs);
    }
    // The files that could not be found are told; what was found is the batch's record.
    std::vector<Outcome> outcomes = where;
    bool lost = false;
    for (Outcome& outcome : outcomes) {
      lost = lost || outcome == Outcome::Changed || outcome == Outcome::KeptAside;
      if (outcome == Outcome::Changed) outcome = Outcome::NotRun;
    }
    journal_->End(id, std::move(outcomes), keptAs);
    if (batch->folderIdentity.IsSameFolder(files_.ListedIdentity())) files_.Refresh();
    if (lost) {
      std::vector<Outcome> told = where;
      for (Outcome& outcome : told)
        if (outcome != Outcome::Changed && outcome != Outcome::KeptAside)
          outcome = Outcome::Renamed;
      RenamePlan report =
          RenamePlan::Recorded(batch->oldNames, batch->newNames, std::move(told), keptAs);
      Terrorfrm window(window_);
      window.FormInit(ReportCaption(ReportStyle::Failures),
                      ReportLines(report, path, ReportStyle::Failures));
      window.exec();
    }
    folder = Folder();
    if (undoIt) UndoBatch(id);
  }
  emit undoAvailable(CanUndo());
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
