// A batch the program was killed in the middle of, found again on disk.
#include "files/interrupted.h"

#include "files/listing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QHash>
#include <QSet>
#include <utility>

namespace velloran {

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// What name in folder leads to now, followed by no link; false when nothing.
bool EntryOf(const Folder& folder, const char* name, struct stat& entry) {
  return fstatat(folder.descriptor(), name, &entry, AT_SYMLINK_NOFOLLOW) == 0;
}

// Whether name and other lead to one file now, which then has more than one name.
bool OneFileUnderBoth(const Folder& folder, const QByteArray& name, const QByteArray& other) {
  struct stat one {};
  struct stat two {};
  return name != other && EntryOf(folder, name.constData(), one) &&
         EntryOf(folder, other.constData(), two) && S_ISREG(one.st_mode) && one.st_nlink > 1 &&
         one.st_dev == two.st_dev && one.st_ino == two.st_ino;
}

// Removes name while it is a second name of the file kept leads to: never the file's last
// name, and never another file that only looks like it. True when it went.
bool RemoveSecondName(const Folder& folder, const QByteArray& name, const QByteArray& kept) {
  return OneFileUnderBoth(folder, name, kept) &&
         unlinkat(folder.descriptor(), name.constData(), 0) == 0;
}

// Files found under the names of a batch, told from one another. Where the file system numbers
// its files only while the kernel holds them (a FUSE driver), the journal's keys compare by size
// alone, and a batch of files of one size (a renumbering of numbered files) would have every
// name lead to every file. The program's own run left the kernel holding them, so that as long
// as the volume stayed mounted, each file still has the number recorded: when the files are
// found so, their numbers tell them apart; only after the volume was mounted again do sizes
// alone decide.
class FileMatch {
 public:
  FileMatch(const JournalBatch& batch, const Folder& folder) {
    qsizetype numbered = 0;
    qsizetype found = 0;
    for (qsizetype row = 0; row < batch.size(); ++row) {
      const FileKey& file = FileOfRow(batch, row);
      if (!file.known() || file.numbersKept) continue;
      ++numbered;
      recorded_.insert({file.device, file.inode});
      for (QByteArrayView name : {batch.oldNames.at(row), batch.newNames.at(row)})
        if (SameNumber(folder.FileOf(name.toByteArray().constData()), file)) {
          ++found;
          break;
        }
    }
    // A file under a temporary name is the rare one.
    byNumber_ = numbered > 0 && found * 10 >= numbered * 9;
  }
  static const FileKey& FileOfRow(const JournalBatch& batch, qsizetype row) {
    static const FileKey unknown;
    return static_cast<size_t>(row) < batch.files.size() ? batch.files[static_cast<size_t>(row)]
                                                         : unknown;
  }
  bool operator()(const FileKey& found, const FileKey& file) const {
    if (!found.known()) return false;
    return byNumber_ && !file.numbersKept ? SameNumber(found, file) : found == file;
  }
  // Whether a match by size alone may be another file of the same size.
  bool bySizeAlone(const FileKey& file) const { return !file.numbersKept && !byNumber_; }
  // Whether found, under a row's new name while its old name is gone, is the row's file given
  // another number: the kernel lets go of a file it no longer holds when memory runs short, and
  // the driver numbers it anew at the next look. Only a file of its size whose number is no
  // file's of the batch.
  bool renumbered(const FileKey& found, const FileKey& file) const {
    return byNumber_ && !file.numbersKept && found.known() && found == file &&
           !recorded_.contains({found.device, found.inode});
  }

 private:
  static bool SameNumber(const FileKey& a, const FileKey& b) {
    return a.known() && a.device == b.device && a.inode == b.inode && a.size == b.size;
  }
  bool byNumber_ = false;
  QSet<std::pair<quint64, quint64>> recorded_;  // each numbered file's device and inode
};

// The names, in lower case, under which the batch found an empty file of its own before the
// run: an empty file there may be the user's, not a reservation a rename made.
QSet<QByteArray> EmptyFilesNames(const JournalBatch& batch) {
  QSet<QByteArray> names;
  for (qsizetype row = 0; row < batch.size(); ++row) {
    const FileKey& file = FileMatch::FileOfRow(batch, row);
    if (file.known() && file.size == 0) names << batch.oldNames.at(row).toByteArray().toLower();
  }
  return names;
}

// Removes an empty file under name that a rename left as its reservation: one name, nothing in
// it, and no empty file of the batch's own was under that name.
void RemoveReservation(const Folder& folder, const QByteArray& name,
                       const QSet<QByteArray>& emptyFiles) {
  struct stat entry {};
  if (EntryOf(folder, name.constData(), entry) && S_ISREG(entry.st_mode) && entry.st_nlink == 1 &&
      entry.st_size == 0 && !emptyFiles.contains(name.toLower()))
    folder.DeleteIfEmpty(name);
}

// A file left under a temporary name with neither of its names free opened a cycle of files
// trading names that was cut short: the files that moved up into the name it gave up, and each
// into the name the one before gave up, are taken back in the reverse order, the last moved
// first, and the file set aside then goes back to its old name, as a run stopped in the middle
// of a cycle leaves it. Where a step cannot be taken, the files stay as they are, and told.
void CloseCyclesBack(const JournalBatch& batch, const Folder& folder, std::vector<Outcome>& where,
                     QHash<qsizetype, QByteArray>& keptAs) {
  QHash<QByteArray, qsizetype> byNewName;
  for (qsizetype row = 0; row < batch.size(); ++row)
    byNewName.insert(batch.newNames.at(row).toByteArray(), row);
  const QList<qsizetype> openers = keptAs.keys();
  for (qsizetype opener : openers) {
    std::vector<qsizetype> moved;
    QByteArray freed = batch.oldNames.at(opener).toByteArray();
    while (static_cast<qsizetype>(moved.size()) < batch.size()) {
      const auto next = byNewName.constFind(freed);
      if (next == byNewName.constEnd() || where[static_cast<size_t>(*next)] != Outcome::Renamed)
        break;
      moved.push_back(*next);
      freed = batch.oldNames.at(*next).toByteArray();
    }
    bool back = true;
    for (auto row = moved.crbegin(); row != moved.crend() && back; ++row) {
      back = folder.Rename(batch.newNames.at(*row).toByteArray(),
                           batch.oldNames.at(*row).toByteArray()) == RenameResult::Renamed;
      if (back) where[static_cast<size_t>(*row)] = Outcome::NotRun;
    }
    if (back && folder.Rename(keptAs.value(opener), batch.oldNames.at(opener).toByteArray()) ==
                    RenameResult::Renamed) {
      where[static_cast<size_t>(opener)] = Outcome::NotRun;
      keptAs.remove(opener);
    }
  }
}

}  // namespace

bool IsTemporaryRenameName(QByteArrayView name) {
  constexpr QByteArrayView kTag = "velloran-";
  constexpr qsizetype kTagLength = 9 + 6;
  if (name.size() < kTagLength) return false;
  const qsizetype at = name.size() - kTagLength;
  if (name.sliced(at, 9) != kTag) return false;
  for (qsizetype i = at + 9; i < name.size(); ++i)
    if (!IsHexDigit(name[i])) return false;
  return at == 0 || (at > 1 && name[at - 1] == '.');
}

std::vector<Outcome> BringBack(const JournalBatch& batch, const Folder& folder,
                               QHash<qsizetype, QByteArray>& keptAs) {
  std::vector<Outcome> where(static_cast<size_t>(batch.size()), Outcome::NotRun);
  const FileMatch matches(batch, folder);
  const QSet<QByteArray> emptyFiles = EmptyFilesNames(batch);
  // The temporary names in the folder, and the file each leads to; and every name as the
  // folder spells it: on a case-blind folder another spelling leads to the same file, and only
  // the one listed is its name.
  QList<std::pair<QByteArray, FileKey>> temporaries;
  QSet<QByteArray> listed;
  {
    const NameTable names = ReadEntryNames(folder);
    listed.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
      const QByteArray name = names.at(i).toByteArray();
      listed.insert(name);
      if (!IsTemporaryRenameName(name)) continue;
      const FileKey file = folder.FileOf(name.constData());
      if (file.known()) temporaries.append({name, file});
    }
  }
  const auto isUnder = [&](const QByteArray& name, const FileKey& file) {
    return listed.contains(name) && matches(folder.FileOf(name.constData()), file);
  };
  QSet<QByteArray> temporariesUsed;
  for (qsizetype row = 0; row < batch.size(); ++row) {
    const FileKey& file = FileMatch::FileOfRow(batch, row);
    const QByteArray oldName = batch.oldNames.at(row).toByteArray();
    const QByteArray newName = batch.newNames.at(row).toByteArray();
    Outcome& found = where[static_cast<size_t>(row)];
    if (!file.known()) continue;  // never looked up, so never renamed
    // The temporary names made from this file's old name (or the tag alone) that lead to a
    // file like it. One that is a second name of the file under its old or new name goes; one
    // that is a file of its own is this file, set aside.
    const QByteArray ownTag = oldName + ".velloran-";
    QList<QByteArray> aside;
    for (const auto& [name, key] : temporaries) {
      if (temporariesUsed.contains(name) ||
          !(name.startsWith(ownTag) || name.startsWith("velloran-")) || !matches(key, file))
        continue;
      if (RemoveSecondName(folder, name, oldName) || RemoveSecondName(folder, name, newName))
        temporariesUsed << name;
      else
        aside.append(name);
    }
    bool atOld = aside.isEmpty() && isUnder(oldName, file);
    bool atNew = aside.isEmpty() && isUnder(newName, file);
    // Two files of one size told by size alone under both names: which one is this file cannot
    // be said, and the one under the old name stays where it is, as a file not renamed.
    if (atNew && atOld && !OneFileUnderBoth(folder, oldName, newName) && matches.bySizeAlone(file))
      atNew = false;
    if (atNew) {
      // Under its new name, and perhaps still under its old one too: the rename had got as far
      // as the new name, and the old one goes.
      if (atOld) RemoveSecondName(folder, oldName, newName);
      found = Outcome::Renamed;
    } else if (atOld) {
      found = Outcome::NotRun;
      // An empty file made under the new name for this file's rename.
      RemoveReservation(folder, newName, emptyFiles);
    } else if (!aside.isEmpty()) {
      const QByteArray temporary = aside.takeFirst();
      temporariesUsed << temporary;
      // A reservation of the new name the file was on its way to.
      RemoveReservation(folder, newName, emptyFiles);
      if (folder.Rename(temporary, newName) == RenameResult::Renamed) {
        found = Outcome::Renamed;
      } else if (folder.Rename(temporary, oldName) == RenameResult::Renamed) {
        found = Outcome::NotRun;
      } else {
        found = Outcome::KeptAside;
        keptAs.insert(row, temporary);
      }
    } else if (!listed.contains(oldName) && listed.contains(newName) &&
               matches.renumbered(folder.FileOf(newName.constData()), file)) {
      found = Outcome::Renamed;
    } else {
      found = Outcome::Changed;
    }
  }
  // A temporary name no file of the batch is under and that is no second name (those went
  // above): an empty one is the reservation a rename made for it.
  for (const auto& [name, key] : temporaries) {
    if (temporariesUsed.contains(name)) continue;
    struct stat entry {};
    if (!EntryOf(folder, name.constData(), entry) || !S_ISREG(entry.st_mode)) continue;
    if (entry.st_nlink == 1 && entry.st_size == 0) folder.DeleteIfEmpty(name);
  }
  if (!keptAs.isEmpty()) CloseCyclesBack(batch, folder, where, keptAs);
  return where;
}

}  // namespace velloran
