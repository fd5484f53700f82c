// A batch the program was killed in the middle of, found again on disk.
#include "files/interrupted.h"

#include "files/listing.h"

#include <fcntl.h>
#include <unistd.h>
#include <QHash>

namespace velloran {

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Removes name while it still leads to file, which has another name: never the file's last.
void RemoveSecondName(const Folder& folder, const QByteArray& name, const FileKey& file) {
  if (folder.FileOf(name.constData()) == file) unlinkat(folder.descriptor(), name.constData(), 0);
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
  // The temporary names in the folder, and the file each leads to.
  QList<std::pair<QByteArray, FileKey>> temporaries;
  {
    const NameTable names = ReadEntryNames(folder);
    for (qsizetype i = 0; i < names.size(); ++i) {
      if (!IsTemporaryRenameName(names.at(i))) continue;
      const QByteArray name = names.at(i).toByteArray();
      const FileKey file = folder.FileOf(name.constData());
      if (file.known()) temporaries.append({name, file});
    }
  }
  for (qsizetype row = 0; row < batch.size(); ++row) {
    const FileKey file = static_cast<size_t>(row) < batch.files.size()
                             ? batch.files[static_cast<size_t>(row)]
                             : FileKey{};
    const QByteArray oldName = batch.oldNames.at(row).toByteArray();
    const QByteArray newName = batch.newNames.at(row).toByteArray();
    Outcome& found = where[static_cast<size_t>(row)];
    if (!file.known()) continue;  // never looked up, so never renamed
    const bool atOld = folder.FileOf(oldName.constData()) == file;
    const bool atNew = folder.FileOf(newName.constData()) == file;
    QList<QByteArray> aside;
    for (const auto& [name, key] : temporaries)
      if (key == file) aside.append(name);
    if (atNew) {
      // Under its new name, and perhaps still under its old one too: the rename had got as far
      // as the new name, and the old one goes.
      if (atOld) RemoveSecondName(folder, oldName, file);
      found = Outcome::Renamed;
    } else if (atOld) {
      found = Outcome::NotRun;
      // An empty file made under the new name for this file's rename.
      folder.DeleteIfEmpty(newName);
    } else if (!aside.isEmpty()) {
      const QByteArray temporary = aside.takeFirst();
      if (folder.Rename(temporary, newName) == RenameResult::Renamed) {
        found = Outcome::Renamed;
      } else if (folder.Rename(temporary, oldName) == RenameResult::Renamed) {
        found = Outcome::NotRun;
      } else {
        found = Outcome::KeptAside;
        keptAs.insert(row, temporary);
      }
    } else {
      found = Outcome::Changed;
      continue;
    }
    // What else leads to the file is a second name.
    for (const QByteArray& name : aside) RemoveSecondName(folder, name, file);
  }
  if (!keptAs.isEmpty()) CloseCyclesBack(batch, folder, where, keptAs);
  return where;
}

}  // namespace velloran
