// A batch of renames worked out before anything on disk changes: every selected name, its new
// name and what will become of it. The preview draws the plan, the run carries it out and
// records what did become of each file, the report lists the files left as they were, and undo
// walks the record backwards.
#pragma once

#include "names/filekey.h"
#include "names/nametable.h"
#include "names/newnames.h"
#include "names/runorder.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string_view>
#include <utility>
#include <vector>

namespace velloran {

// What will become, or became, of one file of a batch.
enum class Outcome : std::uint8_t {
  Renamed,      // it will be, or was, renamed
  Unchanged,    // its new name is its old one: there is nothing to do
  Taken,        // another file has the new name
  Duplicate,    // an earlier file of the batch gets the same new name
  InvalidName,  // the new name is no name a file can have
  TooLong,      // the new name is longer than the file system allows
  Gone,         // the file was no longer there
  NotAllowed,   // the folder or the file may not be changed
  Failed,       // the file system refused for another reason
  KeptAside,    // its case change was cut short: it is kept under a temporary name beside
  NotRun,       // the run was stopped before this file's turn
  WouldHide,    // the new name starts with "." where the old one did not: the file would hide
  DiskFull,     // the disk had no room for the new name
  ReadOnly,     // the disk is read-only
  VolumeGone,   // the volume holding the folder was no longer available
  Changed,      // undo: the entry under the new name is no longer the file the batch renamed
};

// True for the outcomes that leave a file under its old name although it was to be renamed.
bool IsFailure(Outcome outcome);

// What a folder holds, as far as new names can collide with it: the name of every entry (hidden
// ones, folders and links too), and the folder's limits. A case-blind folder (one whose file
// system takes "a.txt" and "A.TXT" for one name) is compared by case-folded names.
class FolderSnapshot {
 public:
  // Knows nothing: every name is free, and only the usual 255-byte limit applies.
  FolderSnapshot() = default;
  // A folder's limits only: whether a name is taken is left for the disk to say. Its longest
  // name is counted in UTF-16 units where its file system counts so, else in bytes.
  static FolderSnapshot Limits(qsizetype longestName, bool countsUtf16Units);
  // A folder holding these entries, told apart by case or not, with that longest name (in
  // UTF-16 units where the file system counts so, else in bytes).
  static FolderSnapshot Of(NameTable names, bool caseBlind, qsizetype longestName,
                           bool countsUtf16Units = false);
  static FolderSnapshot Of(const QList<QByteArray>& names, bool caseBlind, qsizetype longestName,
                           bool countsUtf16Units = false) {
    return Of(NameTable(names), caseBlind, longestName, countsUtf16Units);
  }
  // The same, knowing each entry's inode number as the read gave it (0 where the entry is a
  // subfolder). The numbers are kept only where case tells names apart: a name the list spells
  // otherwise than the folder is then no entry's.
  static FolderSnapshot Of(NameTable names, std::vector<quint64> numbers, const FolderRead& read,
                           bool caseBlind, qsizetype longestName, bool countsUtf16Units = false);

  bool knowsEntries() const { return entries_ != nullptr; }
  bool caseBlind() const { return caseBlind_; }
  // Whether the file system takes a name as long as this one.
  bool takesLengthOf(QByteArrayView name) const;
  // The form in which this folder compares name.
  QByteArray key(const QByteArray& name) const;
  // The forms in which this folder compares these names.
  NameTable keys(const NameTable& names) const;
  // Whether the folder holds an entry of this key (a name in the form key gives).
  bool contains(std::string_view key) const;
  bool contains(const QByteArray& key) const {
    return contains(std::string_view(key.constData(), static_cast<size_t>(key.size())));
  }
  // The read that gave the entries' inode numbers; unknown where none were kept.
  const FolderRead& read() const { return read_; }

 private:
  // The keys, and an index of them, shared by every copy of the snapshot.
  struct Entries {
    explicit Entries(NameTable names, std::vector<quint64> entryNumbers = {});
    NameTable keys;
    KeyIndex index;
    std::vector<quint64> numbers;  // by entry, where the read's numbers are kept
  };
  friend class PlanBasis;
  // The entry of this key, or KeyIndex::kNoRow.
  qsizetype find(std::string_view key) const;
  // KeyIndex::Prefetch of key, for a loop about to find it.
  void prefetch(std::string_view key) const {
    if (entries_ != nullptr) entries_->index.Prefetch(key);
  }

  bool caseBlind_ = false;
  FolderRead read_;
  qsizetype longestName_ = 255;
  bool countsUtf16Units_ = false;
  std::shared_ptr<const Entries> entries_;
};

// The selected names in a folder as it was read: what every plan of one dialog shares, worked
// out once so that a plan made again at each keystroke costs only what changes.
class PlanBasis {
 public:
  PlanBasis() = default;
  PlanBasis(NameTable names, FolderSnapshot folder);
  PlanBasis(const QList<QByteArray>& names, FolderSnapshot folder)
      : PlanBasis(NameTable(names), std::move(folder)) {}

  qsizetype size() const { return names_ != nullptr ? names_->size() : 0; }
  const FolderSnapshot& folder() const { return folder_; }

 private:
  friend class RenamePlan;
  // Each selected name's row by the form the folder compares it in, when its entries are known.
  struct Rows {
    Rows(std::shared_ptr<const NameTable> rowKeys, const FolderSnapshot& folder);
    std::shared_ptr<const NameTable> keys;  // the names themselves where case tells names apart
    KeyIndex byKey;
    std::vector<bool> present;     // whether the folder still holds the row's file
    std::vector<quint64> numbers;  // the inode number each row's name led to, where read
  };
  std::shared_ptr<const NameTable> names_;
  FolderSnapshot folder_;
  std::shared_ptr<const Rows> rows_;
};

class RenamePlan {
 public:
  using Rule = NewNameRule;
  // Called now and then during a run with the number of files done; false stops the run.
  using Progress = std::function<bool(qsizetype done)>;

  RenamePlan() = default;
  // Every name's new name by the rule, and what will become of it in a folder like folder. A
  // name the folder holds is free when the selected file that has it is renamed away in the
  // same batch: the run renames that file first (see Order). It is taken when another file has
  // it, or a selected file that stays; when two files are given one name, the first in list
  // order gets it and the other is a duplicate.
  static RenamePlan Make(const PlanBasis& basis, const Rule& rule);
  static RenamePlan Make(const QList<QByteArray>& names, const Rule& rule,
                         const FolderSnapshot& folder) {
    return Make(PlanBasis(names, folder), rule);
  }
  // The same, given up as soon as stop is asked for: nothing then.
  static std::optional<RenamePlan> Make(const PlanBasis& basis, const Rule& rule,
                                        std::stop_token stop);

  qsizetype size() const { return static_cast<qsizetype>(outcomes_.size()); }
  // A file's names, as views into the plan's own blocks of names: they stay valid while a copy
  // of the plan lives, and each is followed by a NUL.
  QByteArrayView oldName(qsizetype i) const { return names_->at(i); }
  // Every old name, in row order (a plan of no rows may have none).
  const NameTable* oldNames() const { return names_.get(); }
  QByteArrayView newName(qsizetype i) const { return newNames_->at(i); }
  // Every new name, in row order (a plan of no rows may have none).
  const NameTable* newNames() const { return newNames_.get(); }
  Outcome outcome(qsizetype i) const { return outcomes_[static_cast<size_t>(i)]; }

  // Before the run: the outcomes that the folder's entries decided when the plan was made (a
  // name taken, a name an earlier file gets, a file gone) are left to the disk again, which may
  // have changed since. What the rule decided (unchanged, invalid or too long names) stands.
  void LeaveTakenNamesToTheDisk();
  // What became of file i in the run; a file kept aside under a temporary name also records
  // that name.
  void Record(qsizetype i, Outcome outcome) { outcomes_[static_cast<size_t>(i)] = outcome; }
  // A file kept aside also records that name, and the outcome that kept it from going back to
  // its old one (Taken when another file took it).
  void RecordKeptAside(qsizetype i, const QByteArray& temporaryName,
                       Outcome because = Outcome::Taken);
  // The temporary name of a file kept aside; empty for every other file.
  QByteArray keptAs(qsizetype i) const { return keptAs_.value(i).name; }
  // Why a file kept aside is not back under its old name.
  Outcome keptBecause(qsizetype i) const { return keptAs_.value(i).because; }
  // Names file i's rename made beside it and could not remove again (an empty reservation of
  // its new name, or of a temporary one).
  void RecordLeftBehind(qsizetype i, const QList<QByteArray>& names);
  QList<QByteArray> leftBehind(qsizetype i) const { return leftBehind_.value(i); }
  // The run was ended before its last file by the volume: it went away (VolumeGone) or turned
  // read-only (ReadOnly). The files it did not reach are NotRun.
  void RecordRunEndedBy(Outcome cause) { endedBy_ = cause; }
  // VolumeGone or ReadOnly when the volume ended the run; Renamed otherwise.
  Outcome runEndedBy() const { return endedBy_; }
  // After a run: a name taken by a file this very run renamed is a duplicate within the batch, in
  // whatever case a case-blind folder was given it.
  void MarkDuplicatesOfTheRun(bool caseBlind);

  // The order in which a run takes the rows, in a folder that compares names case-blind or
  // not: each file after the one that gives its new name up, each cycle through a temporary
  // name, rows with nothing to wait for in list order. Worked out from the batch's names alone,
  // for the rows the plan still renames.
  std::vector<RenameStep> Order(bool caseBlind) const;

  // How many files the run would rename, or renamed.
  qsizetype RenamedCount() const;
  // How many files the run moved: renamed, or kept aside under a temporary name. Each of them
  // is one the undo takes back.
  qsizetype MovedCount() const;
  // How many files failed (IsFailure).
  qsizetype FailureCount() const;

  // The batch that takes every renamed file of this one back to its old name, the last in list
  // order first (its run orders it like any other batch), and every file kept aside from its
  // temporary name; a file whose old name has been taken meanwhile, or that is gone, is
  // recorded so. A file kept aside whose rename left a name behind clears that name first,
  // should it still be an empty file. recorded: each row's file, for a plan that records none
  // of its own (made from a record that keeps them), so that they need no copy.
  RenamePlan Reversed(const std::vector<FileKey>* recorded = nullptr) const;
  // For each row of Reversed(), the row of this plan it takes back.
  std::vector<qsizetype> ReversedRows() const;
  // A plan as a record kept it: each row's names, what became of it and, for a file kept aside,
  // its temporary name.
  static RenamePlan Recorded(NameTable oldNames, NameTable newNames, std::vector<Outcome> outcomes,
                             const QHash<qsizetype, QByteArray>& keptAs = {});

  // Which file each row's old name led to before the run (unknown rows where none was looked
  // up); the record an undo checks each file against.
  void RecordFiles(std::vector<FileKey> files) { files_ = std::move(files); }
  FileKey file(qsizetype i) const {
    return static_cast<size_t>(i) < files_.size() ? files_[static_cast<size_t>(i)] : FileKey{};
  }
  // Every row's file, as RecordFiles gave them; TakeFiles leaves the plan knowing none.
  const std::vector<FileKey>& files() const { return files_; }
  std::vector<FileKey> TakeFiles() { return std::exchange(files_, {}); }
  // The inode number row i's old name led to when the folder was read for the plan (0 where
  // unknown), and that read (unknown where the plan was made without one). While the folder has
  // not changed since, these tell each row's file without a look at the disk.
  quint64 numberAsRead(qsizetype i) const {
    return rows_ != nullptr && static_cast<size_t>(i) < rows_->numbers.size()
               ? rows_->numbers[static_cast<size_t>(i)]
               : 0;
  }
  const FolderRead& folderRead() const { return read_; }
  // An undo renames a row only while its name still leads to the file the row records; one that
  // does not is left alone (Changed). Reversed() sets it where this plan records its files.
  bool checksFiles() const { return checksFiles_; }
  // The names to clear before file i is renamed, each only while it is an empty file.
  QList<QByteArray> clearFirst(qsizetype i) const { return clearFirst_.value(i); }

 private:
  // The names are shared by every copy of a plan and never change; a run changes the outcomes
  // alone.
  std::shared_ptr<const NameTable> names_;
  std::shared_ptr<const NameTable> newNames_;
  std::vector<Outcome> outcomes_;
  struct KeptAs {
    QByteArray name;
    Outcome because = Outcome::Taken;
  };
  QHash<qsizetype, KeptAs> keptAs_;  // where each file kept aside is, and why
  QHash<qsizetype, QList<QByteArray>> leftBehind_;
  QHash<qsizetype, QList<QByteArray>> clearFirst_;
  Outcome endedBy_ = Outcome::Renamed;
  std::vector<FileKey> files_;
  bool checksFiles_ = false;
  std::shared_ptr<const PlanBasis::Rows> rows_;  // the basis's rows, for the numbers read
  FolderRead read_;
};

}  // namespace velloran
