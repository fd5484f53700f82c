// The journal of batches: a file that remembers every batch of renames from before its first
// rename to its undo, so that a batch can be taken back after the program was closed, or killed
// in the middle of it.
//
// The file is a header and then records appended one after another, each its length, a CRC-32
// of its contents and the contents: a batch begun (its folder, and each file's old name, new
// name and device and inode), how far its run has come, its end (what became of each file), the
// files an undo took back, and the batch forgotten. Nothing in it is trusted: it is read up to
// a bound, and a record that does not hold together is left out.
//
// Several windows (each a program of its own) may share one journal. A lock file beside it,
// never replaced, serialises their writes: each record appended, and each compaction (a new
// file renamed over the old), holds a lock on its first byte for as long as the write takes. A
// window that finds another file at the path than the one it writes to takes that file's records
// in and writes on there; a compaction first reads the file again, so that what other windows
// appended is kept. A batch being run holds a lock of its own on a byte of the lock file told by
// its id, from its begin until its end: the system drops it with the program, so a batch begun
// and never ended whose byte nobody holds is one whose program died.
#pragma once

#include "files/folder.h"
#include "names/filekey.h"
#include "names/nametable.h"
#include "names/renameplan.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QtGlobal>
#include <mutex>
#include <vector>

namespace velloran {

// One batch as the journal knows it. Its rows are the files it set out to rename, in the
// batch's own order.
struct JournalBatch {
  quint64 id = 0;
  QByteArray folder;  // the folder's path, bytes as the system gave them
  FolderIdentity folderIdentity;
  NameTable oldNames;
  NameTable newNames;
  std::vector<FileKey> files;  // each row's file before the run
  qsizetype reached = 0;       // how many rows its run is known to have reached
  bool ended = false;
  std::vector<Outcome> outcomes;        // once ended: what became of each row
  QHash<qsizetype, QByteArray> keptAs;  // once ended: the rows kept under a temporary name
  std::vector<bool> back;               // the rows an undo has taken back, or given up on
  bool forgotten = false;

  qsizetype size() const { return oldNames.size(); }
  // The rows an undo would still take back: renamed or kept aside, and not back yet.
  qsizetype UndoableCount() const;
  // The plan of its undo, as RenamePlan::Reversed makes it, of the rows still to take back
  // (renamed or kept aside); rows: for each of its rows, the batch's row it takes back.
  RenamePlan UndoPlan(std::vector<qsizetype>& rows) const;
};

// What reading a journal's bytes found: the batches, oldest first, and whether anything in it
// did not hold together (a last record cut short, as a crash leaves it, is no fault).
struct JournalContents {
  std::vector<JournalBatch> batches;
  bool damaged = false;
  // The bytes end in a record cut short: anything appended after it would never be read.
  bool cutShort = false;
};

// The most of a journal that is read; the rest of a larger file is left out.
constexpr qint64 kJournalReadBound = qint64{64} << 20;
// The journal keeps the last 20 batches, as far as they fit in 16 MiB (the last batch always).
constexpr int kJournalBatches = 20;
constexpr qint64 kJournalBytes = qint64{16} << 20;
// A run records how far it has come every so many files (and every 100 ms).
constexpr qsizetype kJournalProgressFiles = 1024;

// Reads a journal's bytes, nothing else: whole, checked batches only.
JournalContents ReadJournal(QByteArrayView bytes);

// The records of a journal holding these batches, as a compacted journal writes them.
QByteArray EncodeJournal(const std::vector<JournalBatch>& batches);

class Journal;

// Runs plan through folder (whose path is folderPath) as RunPlan does, recorded in journal:
// which file each row leads to is looked up and the batch written and synced before the first
// rename, how far it has come every 1,024 files or 100 ms, and its end once it is over. Returns
// the batch's id in the journal.
quint64 RunRecorded(RenamePlan& plan, const Folder& folder, const QByteArray& folderPath,
                    Journal& journal, const RenamePlan::Progress& progress = {});

class Journal {
 public:
  // No file: the batches are kept for this run only.
  Journal() = default;
  // The journal at path, read now (up to the bound). makeFolder: its folder is made on the
  // first write when missing.
  explicit Journal(QByteArray path, bool makeFolder = false);
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  const QByteArray& path() const { return path_; }
  // True when the journal read held records that do not hold together, or was larger than
  // the bound: they were left out.
  bool damaged() const { return damaged_; }
  // False once a write of the file has failed (or there is no file): the batches are then kept
  // in memory only.
  bool writable() const { return writable_; }

  std::vector<JournalBatch>& batches() { return batches_; }
  const std::vector<JournalBatch>& batches() const { return batches_; }
  // The newest batch that has an undo left, or null.
  const JournalBatch* LastUndoable() const;
  JournalBatch* Find(quint64 id);

  // Records a batch before its first rename, synced to disk; gives it its id. False when it
  // could not be written (the batch is then kept in memory only).
  bool Begin(JournalBatch batch, quint64& id);
  // Keeps the last batches only, rewriting the file when it has grown past them: for when no
  // run waits for the journal (a batch's record is appended past the bounds until then).
  void Compact();
  // How far the run of batch id has come; not synced.
  void Progress(quint64 id, qsizetype reached);
  // The end of batch id: what became of each row, and where a file kept aside is.
  void End(quint64 id, std::vector<Outcome> outcomes, QHash<qsizetype, QByteArray> keptAs);
  // The rows of batch id that an undo took back or gave up on.
  void Undone(quint64 id, const std::vector<qsizetype>& rows);
  // Batch id is no longer undoable.
  void Forget(quint64 id);
  // The batches begun and never ended that no living program is running, read again from the
  // file: each is this program's to settle from now until its End, and no other window offers
  // it meanwhile. A batch another window is still running is left out, and stays not undoable.
  std::vector<quint64> ClaimInterrupted();

 private:
  // Holds the lock on the journal's writes for as long as it lives (none without a lock file).
  class WriteLock;

  bool OpenLockFile();
  // Marks batch id as run by this program; false when another one holds it.
  bool LockRun(quint64 id);
  void UnlockRun(quint64 id);
  // Under the write lock: makes fd_ the file now at the path, the records of a file this
  // program did not read taken in. rewrite: the file is new or damaged, to be written whole.
  bool Attach(bool& rewrite);
  // Takes in a file's batches: the batches in memory become the file's, each with whatever this
  // program has recorded of it besides; one not in the file is kept only while this program
  // runs it, or when the file held no journal at all.
  void Merge(JournalContents file, bool isJournal);
  // Writes the record of batch id, whose change the batches in memory already hold; no record:
  // only writes the file again when it has grown past its bounds.
  void Write(quint64 id, const QByteArray& record, bool sync);
  bool Append(const QByteArray& record, bool sync);
  // Appends batch's begin record, encoded as it is written, and syncs it.
  bool AppendBegin(const JournalBatch& batch);
  // After an append: gives the journal up for this run when the record is not whole (or could
  // not be synced, when asked to be).
  bool Appended(bool whole, bool sync);
  // Rewrites the file with the batches it holds and those kept in memory, each whole, through a
  // temporary file beside it renamed over it.
  bool Rewrite();
  void Trim();
  // Whether Trim would drop a batch.
  bool PastItsBounds() const;

  QByteArray path_;
  bool makeFolder_ = false;
  bool damaged_ = false;
  // The file read ends in a record cut short (a program killed in the middle of a write): it is
  // written again whole before anything is appended to it.
  bool cutShort_ = false;
  bool writable_ = false;
  int fd_ = -1;
  qint64 size_ = 0;  // the file's length when last looked at
  // The file whose records the batches in memory hold: read at the start, written, or read
  // since.
  bool fileKnown_ = false;
  quint64 fileDevice_ = 0;
  quint64 fileInode_ = 0;
  int lockFd_ = -1;
  bool lockTried_ = false;
  QSet<quint64> running_;  // the batches this program runs or settles, not yet ended
  std::vector<JournalBatch> batches_;
  std::mutex mutex_;
};

}  // namespace velloran
