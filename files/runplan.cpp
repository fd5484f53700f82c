// Carrying a planned batch out on disk.
#include "files/runplan.h"

#include "files/listing.h"
#include "names/runorder.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>
#include <unistd.h>
#include <string_view>
#include <vector>

namespace velloran {

namespace {

// Every Velloran on this machine renames in one folder one file at a time where the file system
// has no rename that fails on a taken name (FAT and exFAT through FUSE, or a file system not yet
// tried): there a rename is a reservation, a look and a plain rename, and the steps of another
// window's rename in between could make that plain rename replace a file; a change of case is
// two renames. The turn is an advisory lock on the folder, which the kernel keeps for every file
// system, FUSE mounts included, held from the file's rename to its end and only for the length
// of the run.
class FolderTurn {
 public:
  explicit FolderTurn(const Folder& folder)
      : fd_(folder.isOpen() ? openat(folder.descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                            : -1) {}
  ~FolderTurn() {
    if (fd_ >= 0) close(fd_);
  }
  FolderTurn(const FolderTurn&) = delete;
  FolderTurn& operator=(const FolderTurn&) = delete;

  // A folder that cannot be read has no turns: its renames go ahead as they come.
  void Take() const {
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  void Give() const {
    if (fd_ >= 0) flock(fd_, LOCK_UN);
  }

 private:
  const int fd_;
};

qint64 NanosecondsOf(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Whether the folder lies on a local file system that keeps each file's inode number for its
// life and stamps every change to a folder's entries on the folder itself, by this machine's
// clock: there a folder whose change time is older than a read of it still holds what was read.
// A network file system may answer from a cache while another machine changes the folder.
bool StampsItsOwnChanges(const Folder& folder) {
  if (!folder.isOpen()) return false;
  struct statfs system {};
  if (fstatfs(folder.descriptor(), &system) != 0) return false;
  switch (static_cast<unsigned long>(system.f_type)) {
    case TMPFS_MAGIC:
    case EXT4_SUPER_MAGIC:  // ext2 and ext3 too
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
      return true;
    default:
      return false;
  }
}

}  // namespace

FolderSnapshot LimitsOf(const Folder& folder) {
  const Folder::NameLimit limit = folder.LongestName();
  return FolderSnapshot::Limits(limit.longest, limit.inUtf16Units);
}

FolderSnapshot SnapshotOf(const Folder& folder) {
  const Folder::NameLimit limit = folder.LongestName();
  const bool caseBlind = folder.IsCaseBlind();
  if (!caseBlind && StampsItsOwnChanges(folder)) {
    // Each entry's number comes with its name: kept, it spares the run a look at each file
    // while the folder stays as it was read (IdentifyFiles).
    const FolderIdentity identity = folder.Identity();
    FolderRead read;
    read.device = identity.device;
    read.folder = identity.inode;
    read.since = NanosecondsOf(CLOCK_REALTIME_COARSE);
    EntriesRead entries = ReadEntries(folder);
    return FolderSnapshot::Of(std::move(entries.names), std::move(entries.numbers), read, caseBlind,
                              limit.longest, limit.inUtf16Units);
  }
  NameTable names = ReadEntryNames(folder);
  return FolderSnapshot::Of(std::move(names), caseBlind, limit.longest, limit.inUtf16Units);
}

Outcome OutcomeOf(RenameResult result) {
  switch (result) {
    case RenameResult::Renamed:
      return Outcome::Renamed;
    case RenameResult::TargetExists:
      return Outcome::Taken;
    case RenameResult::Refused:
      return Outcome::InvalidName;
    case RenameResult::TooLong:
      return Outcome::TooLong;
    case RenameResult::Gone:
      return Outcome::Gone;
    case RenameResult::NotAllowed:
      return Outcome::NotAllowed;
    case RenameResult::KeptAside:
      return Outcome::KeptAside;
    case RenameResult::DiskFull:
      return Outcome::DiskFull;
    case RenameResult::ReadOnly:
      return Outcome::ReadOnly;
    case RenameResult::VolumeGone:
      return Outcome::VolumeGone;
    case RenameResult::Failed:
      break;
  }
  return Outcome::Failed;
}

namespace {

// A name of the plan as the held folder takes it: its bytes where the plan keeps them, with the
// NUL after them, no copy made.
QByteArray Borrowed(QByteArrayView name) {
  return QByteArray::fromRawData(name.data(), name.size());
}

// One run of a plan, step by step in the plan's order.
class PlanRun {
 public:
  PlanRun(RenamePlan& plan, const Folder& folder, const RenamePlan::Progress& progress)
      : plan_(plan), folder_(folder), progress_(progress), turn_(folder) {}

  void Run(const std::vector<RenameStep>& order) {
    size_t k = 0;
    while (k < order.size() && !stopped_) {
      if (!GoOn()) break;
      const RenameStep& step = order[k];
      if (step.kind == RenameStep::Kind::SetAside) {
        k = RunCycle(order, k);
        continue;
      }
      if (plan_.outcome(step.row) == Outcome::Renamed) RenameRow(step.row);
      ++done_;
      ++k;
    }
    for (; k < order.size(); ++k)
      if (plan_.outcome(order[k].row) == Outcome::Renamed)
        plan_.Record(order[k].row, Outcome::NotRun);
    if (progress_) progress_(plan_.size());
    if (anyTaken_) plan_.MarkDuplicatesOfTheRun(folder_.IsCaseBlind());
  }

 private:
  // Asks progress whether to go on with the next file; false once the run is stopped.
  bool GoOn() {
    if (!stopped_ && progress_ && !progress_(done_)) stopped_ = true;
    return !stopped_;
  }

  // Whether a rename waits for the folder's turn: not once the folder is known to have the
  // no-replace rename, where no step of another window's renames can make one of ours replace
  // a file (two calls per file saved on the fastest file systems).
  bool NeedsTurn() const { return folder_.Strategy() != RenameStrategy::NoReplaceRename; }

  // One rename in the folder's turn where it needs one; what it made and left behind goes to
  // row's record.
  RenameResult Move(qsizetype row, const QByteArray& from, const QByteArray& to,
                    RenameDetails& details) {
    const bool turn = NeedsTurn();
    if (turn) turn_.Take();
    for (const QByteArray& name : plan_.clearFirst(row)) folder_.DeleteIfEmpty(name);
    const RenameResult result = folder_.Rename(from, to, &details);
    if (turn) turn_.Give();
    plan_.RecordLeftBehind(row, details.leftBehind);
    wrote_ = wrote_ || result == RenameResult::Renamed || result == RenameResult::KeptAside ||
             !details.leftBehind.isEmpty();
    return result;
  }
  RenameResult Move(qsizetype row, const QByteArray& from, const QByteArray& to) {
    RenameDetails details;
    return Move(row, from, to, details);
  }

  // In an undo: whether row's name still leads to the file the batch renamed; recorded as gone
  // when it leads nowhere, as changed when it leads to another file or a folder.
  bool StillTheFile(qsizetype row) {
    if (!plan_.checksFiles()) return true;
    const FileKey expected = plan_.file(row);
    const FileKey found = folder_.FileOf(oldName(row).constData(), true);
    if (expected.known() && found == expected) return true;
    Record(row, found.known() ? Outcome::Changed : Outcome::Gone);
    return false;
  }

  Outcome RenameRow(qsizetype row) {
    if (!StillTheFile(row)) return plan_.outcome(row);
    RenameDetails details;
    const RenameResult result = Move(row, oldName(row), newName(row), details);
    const Outcome outcome = OutcomeOf(result);
    if (outcome == Outcome::KeptAside)
      plan_.RecordKeptAside(row, details.keptAs, OutcomeOf(details.keptBecause));
    else
      Record(row, outcome);
    EndIfTheVolumeDid(outcome == Outcome::KeptAside ? details.keptBecause : result);
    // The file that met the end needs a line of its own only where its rename left something
    // to find; otherwise it counts with the files not reached.
    if (stopped_ && outcome != Outcome::KeptAside && details.leftBehind.isEmpty())
      plan_.Record(row, Outcome::NotRun);
    return outcome;
  }

  // A volume that went away, or turned read-only under a run that had been writing to it,
  // refuses every file still to come: the run ends. A read-only disk from the first file on is
  // only each file's reason.
  void EndIfTheVolumeDid(RenameResult cause) {
    if (stopped_ ||
        !(cause == RenameResult::VolumeGone || (cause == RenameResult::ReadOnly && wrote_)))
      return;
    plan_.RecordRunEndedBy(OutcomeOf(cause));
    stopped_ = true;
  }

  // The cycle whose steps begin at order[first]: its first file set aside, the others renamed
  // in turn, the first moved to its new name. A cycle that cannot be closed (its last name
  // taken meanwhile, a file that could not be renamed, the run stopped half-way) is rolled back
  // as a unit, the last renamed file first, so that every file ends under its old name or its
  // new one; a file that cannot go back stays renamed, and the file set aside, when its old
  // name cannot be had either, is kept under its temporary name. Returns the index of the
  // step after the cycle.
  size_t RunCycle(const std::vector<RenameStep>& order, size_t first) {
    const qsizetype opener = order[first].row;
    size_t close = first + 1;
    while (order[close].kind != RenameStep::Kind::FromAside) ++close;
    QByteArray temporary;
    QList<QByteArray> left;
    RenameResult aside = RenameResult::Gone;
    const bool same = StillTheFile(opener);
    if (same) {
      const bool turn = NeedsTurn();
      if (turn) turn_.Take();
      aside = folder_.SetAside(oldName(opener), temporary, &left);
      if (turn) turn_.Give();
    }
    plan_.RecordLeftBehind(opener, left);
    wrote_ = wrote_ || aside == RenameResult::Renamed || !left.isEmpty();
    if (aside != RenameResult::Renamed) {
      // Nothing is aside: the others follow as a chain, each as far as the disk allows (all
      // of them when the first file is gone).
      if (same) Record(opener, OutcomeOf(aside));
      EndIfTheVolumeDid(aside);
      ++done_;
      for (size_t k = first + 1; k < close; ++k) {
        if (!GoOn()) return k;
        RenameRow(order[k].row);
        ++done_;
      }
      return close + 1;
    }
    ++done_;
    std::vector<qsizetype> moved;
    size_t reached = first + 1;
    for (; reached < close; ++reached) {
      if (!GoOn()) break;
      const qsizetype row = order[reached].row;
      if (RenameRow(row) == Outcome::Renamed) moved.push_back(row);
      ++done_;
    }
    Outcome failure = Outcome::NotRun;
    if (!stopped_) {
      const RenameResult closing = Move(opener, temporary, newName(opener));
      if (closing == RenameResult::Renamed) {
        plan_.Record(opener, Outcome::Renamed);
        return close + 1;
      }
      failure = OutcomeOf(closing);
      EndIfTheVolumeDid(closing);
    }
    // Back: each renamed file frees the name the one renamed before it needs.
    RenameResult stuck = RenameResult::Renamed;
    while (stuck == RenameResult::Renamed && !moved.empty()) {
      const qsizetype row = moved.back();
      stuck = Move(row, newName(row), oldName(row));
      if (stuck != RenameResult::Renamed) break;
      Record(row, stopped_ ? Outcome::NotRun : Outcome::Taken);
      moved.pop_back();
    }
    if (stuck == RenameResult::Renamed) stuck = Move(opener, temporary, oldName(opener));
    if (stuck == RenameResult::Renamed)
      Record(opener, failure);
    else
      plan_.RecordKeptAside(opener, temporary, OutcomeOf(stuck));
    for (; reached < close; ++reached) plan_.Record(order[reached].row, Outcome::NotRun);
    return close + 1;
  }

  QByteArray oldName(qsizetype row) const { return Borrowed(plan_.oldName(row)); }
  QByteArray newName(qsizetype row) const { return Borrowed(plan_.newName(row)); }

  void Record(qsizetype row, Outcome outcome) {
    plan_.Record(row, outcome);
    anyTaken_ = anyTaken_ || outcome == Outcome::Taken;
  }

  RenamePlan& plan_;
  const Folder& folder_;
  const RenamePlan::Progress& progress_;
  const FolderTurn turn_;
  qsizetype done_ = 0;
  bool stopped_ = false;
  bool anyTaken_ = false;
  bool wrote_ = false;  // the run has changed something on the disk
};

// How many files are looked up one by one before reading the whole folder pays.
constexpr size_t kFilesWorthAFolderRead = 1024;

// Waits, a few milliseconds at most, until the clock that stamps new files (coarser than the
// one read) has passed bound, so that a file made from now on is born after it. False should it
// not.
bool StampedFromNowOnAfter(qint64 bound) {
  for (int wait = 0; NanosecondsOf(CLOCK_REALTIME_COARSE) <= bound; ++wait) {
    if (wait == 200) return false;
    const timespec millisecond{0, 1000000};
    nanosleep(&millisecond, nullptr);
  }
  return true;
}

// Finds the files of many rows by one read of their folder: each entry gives its inode number,
// where a look at each file would cost a lookup of its name. A file's own birth time is not in
// the folder; each gets the time the read began instead, by which it surely was made, and this
// returns only once the clock that stamps new files has passed that time, so that a file made
// from now on under a number one of these gives up is born after it. Where the file system
// numbers files only while the kernel holds them, or a file's number as the folder gives it is
// not the one a look at the file gives (a stacked file system), nothing is found here. The
// read stops once every row is found, or once it has read four times as many entries as there
// are rows: the rows it did not find are left unknown.
void IdentifyByReadingTheFolder(const RenamePlan& plan, const Folder& folder,
                                const std::vector<std::int32_t>& rows,
                                std::vector<FileKey>& files) {
  const NameTable* names = plan.oldNames();
  if (rows.size() < kFilesWorthAFolderRead || names == nullptr || !folder.KeepsFileNumbers())
    return;
  const FileKey sample = folder.FileOf(Borrowed(plan.oldName(rows.front())).constData());
  if (!sample.known()) return;
  const qint64 bound = NanosecondsOf(CLOCK_REALTIME);
  KeyIndex index(*names, rows.size());
  for (qsizetype row : rows) index.Add(row);
  Listing listing(folder);
  size_t found = 0;
  size_t read = 0;
  bool numbersAgree = false;
  std::vector<FileKey> byRead(files.size());
  while (found < rows.size() && read < 4 * rows.size()) {
    const dirent* entry = listing.Next();
    if (entry == nullptr) break;
    ++read;
    const qsizetype row = index.Find(std::string_view(entry->d_name));
    if (row == KeyIndex::kNoRow) continue;
    FileKey& file = byRead[static_cast<size_t>(row)];
    if (file.known()) continue;
    ++found;
    if (entry->d_type == DT_DIR) continue;  // a folder is no file of the batch
    file.device = sample.device;
    file.inode = entry->d_ino;
    file.birth = static_cast<quint64>(bound);
    file.bornBy = true;
    if (row == rows.front()) numbersAgree = file.inode == sample.inode;
  }
  if (!numbersAgree) return;
  if (!StampedFromNowOnAfter(bound)) return;
  files = std::move(byRead);
}

// A file system may keep a folder's change time in steps as coarse as two seconds.
constexpr qint64 kCoarsestStamp = 2000000000;

// Finds the files of the rows by the numbers the read of the folder that the plan was made from
// gave, where that read stands: the very folder, on a file system that stamps its own changes,
// last changed well before the read began, so that every name still leads where it did and each
// file was made by then. One row is looked up by name and must agree. False, with nothing found,
// where the read cannot be taken.
bool IdentifyByTheFolderAsRead(const RenamePlan& plan, const Folder& folder,
                               const std::vector<std::int32_t>& rows, std::vector<FileKey>& files) {
  const FolderRead& read = plan.folderRead();
  if (!read.known() || rows.empty() || !StampsItsOwnChanges(folder)) return false;
  struct stat now {};
  if (fstat(folder.descriptor(), &now) != 0 || now.st_dev != read.device ||
      now.st_ino != read.folder)
    return false;
  const qint64 changed = static_cast<qint64>(now.st_ctim.tv_sec) * 1000000000 + now.st_ctim.tv_nsec;
  if (changed >= read.since - kCoarsestStamp) return false;
  const qsizetype sample = rows.front();
  const FileKey looked = folder.FileOf(Borrowed(plan.oldName(sample)).constData());
  if (!looked.known() || looked.device != read.device || looked.inode != plan.numberAsRead(sample))
    return false;
  if (!StampedFromNowOnAfter(read.since)) return false;
  for (qsizetype row : rows) {
    const quint64 number = plan.numberAsRead(row);
    if (number == 0) continue;  // looked up by name
    FileKey& file = files[static_cast<size_t>(row)];
    file.device = read.device;
    file.inode = number;
    file.birth = static_cast<quint64>(read.since);
    file.bornBy = true;
  }
  return true;
}

}  // namespace

void IdentifyFiles(RenamePlan& plan, const Folder& folder) {
  std::vector<FileKey> files(static_cast<size_t>(plan.size()));
  // Rows are counted in 32 bits in a run, as in its steps.
  std::vector<std::int32_t> rows;
  rows.reserve(static_cast<size_t>(plan.RenamedCount()));
  for (qsizetype i = 0; i < plan.size(); ++i)
    if (plan.outcome(i) == Outcome::Renamed) rows.push_back(static_cast<std::int32_t>(i));
  if (!IdentifyByTheFolderAsRead(plan, folder, rows, files))
    IdentifyByReadingTheFolder(plan, folder, rows, files);
  for (qsizetype row : rows) {
    FileKey& file = files[static_cast<size_t>(row)];
    if (!file.known()) file = folder.FileOf(Borrowed(plan.oldName(row)).constData());
  }
  plan.RecordFiles(std::move(files));
}

void RunPlan(RenamePlan& plan, const Folder& folder, const RenamePlan::Progress& progress) {
  PlanRun(plan, folder, progress).Run(plan.Order(folder.IsCaseBlind()));
}

}  // namespace velloran
