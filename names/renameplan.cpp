// A batch of renames: the plan and the record of its run.
#include "names/renameplan.h"

#include "names/names.h"

#include <QHash>
#include <algorithm>

namespace velloran {

namespace {

std::string_view View(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<size_t>(bytes.size())};
}

// The UTF-16 units of a UTF-8 name: one for each sequence, two for one of four bytes.
qsizetype Utf16UnitsOf(const QByteArray& name) {
  qsizetype units = 0;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++units;
    if (byte >= 0xF0) ++units;
  }
  return units;
}

}  // namespace

bool IsFailure(Outcome outcome) {
  return outcome != Outcome::Renamed && outcome != Outcome::Unchanged;
}

FolderSnapshot FolderSnapshot::Limits(qsizetype longestName, bool countsUtf16Units) {
  FolderSnapshot snapshot;
  snapshot.longestName_ = longestName;
  snapshot.countsUtf16Units_ = countsUtf16Units;
  return snapshot;
}

FolderSnapshot FolderSnapshot::Of(const QList<QByteArray>& names, bool caseBlind,
                                  qsizetype longestName, bool countsUtf16Units) {
  FolderSnapshot snapshot;
  snapshot.caseBlind_ = caseBlind;
  snapshot.longestName_ = longestName;
  snapshot.countsUtf16Units_ = countsUtf16Units;
  auto entries = std::make_shared<Entries>();
  entries->keys.reserve(names.size());
  for (const QByteArray& name : names) entries->keys.append(snapshot.key(name));
  entries->set.reserve(static_cast<size_t>(names.size()));
  for (const QByteArray& key : entries->keys) entries->set.insert(View(key));
  snapshot.entries_ = std::move(entries);
  return snapshot;
}

QByteArray FolderSnapshot::key(const QByteArray& name) const {
  return caseBlind_ ? CaseFoldedName(name) : name;
}

bool FolderSnapshot::takesLengthOf(const QByteArray& name) const {
  return (countsUtf16Units_ ? Utf16UnitsOf(name) : name.size()) <= longestName_;
}

bool FolderSnapshot::contains(const QByteArray& key) const {
  return entries_ != nullptr && entries_->set.count(View(key)) != 0;
}

PlanBasis::PlanBasis(QList<QByteArray> names, FolderSnapshot folder)
    : names_(std::move(names)), folder_(std::move(folder)) {
  if (!folder_.knowsEntries()) return;
  auto rows = std::make_shared<Rows>();
  rows->keys.reserve(names_.size());
  for (const QByteArray& name : names_) rows->keys.append(folder_.key(name));
  rows->byKey.reserve(static_cast<size_t>(names_.size()));
  for (qsizetype row = 0; row < rows->keys.size(); ++row)
    rows->byKey.emplace(View(rows->keys[row]), row);
  rows_ = std::move(rows);
}

RenamePlan RenamePlan::Make(const PlanBasis& basis, const Rule& rule) {
  RenamePlan plan;
  const FolderSnapshot& folder = basis.folder_;
  const qsizetype count = basis.names_.size();
  plan.names_ = basis.names_;
  plan.newNames_.resize(count);
  plan.outcomes_.assign(static_cast<size_t>(count), Outcome::Renamed);
  // The names given to earlier files of the batch, as views into the new names (or into their
  // folded forms), which stay where they are until the plan is made. A name the folder holds is
  // free once the file that has it is renamed away earlier in the batch; the selected files are
  // the only ones the batch moves.
  std::unordered_set<std::string_view> given;
  std::vector<QByteArray> foldedNewNames;
  if (folder.knowsEntries()) {
    given.reserve(static_cast<size_t>(count));
    if (folder.caseBlind()) foldedNewNames.reserve(static_cast<size_t>(count));
  }
  for (qsizetype i = 0; i < count; ++i) {
    const QByteArray& oldName = plan.names_[i];
    QByteArray& newName = plan.newNames_[i];
    rule(oldName, i, newName);
    Outcome& outcome = plan.outcomes_[static_cast<size_t>(i)];
    if (newName == oldName) {
      outcome = Outcome::Unchanged;
    } else if (!IsValidNewName(newName, oldName)) {
      outcome = Outcome::InvalidName;
    } else if (!folder.takesLengthOf(newName)) {
      outcome = Outcome::TooLong;
    } else if (folder.knowsEntries()) {
      const QByteArray& oldKey = basis.rows_->keys[i];
      const QByteArray& newKey =
          folder.caseBlind() ? foldedNewNames.emplace_back(CaseFoldedName(newName)) : newName;
      if (!folder.contains(oldKey)) {
        outcome = Outcome::Gone;
      } else if (newKey == oldKey) {
        // Another spelling of its own name in a case-blind folder: the file itself.
      } else if (given.count(View(newKey)) != 0) {
        outcome = Outcome::Duplicate;
      } else if (folder.contains(newKey)) {
        const auto owner = basis.rows_->byKey.find(View(newKey));
        const bool freedEarlier =
            owner != basis.rows_->byKey.end() && owner->second < i &&
            plan.outcomes_[static_cast<size_t>(owner->second)] == Outcome::Renamed;
        if (!freedEarlier) outcome = Outcome::Taken;
      }
      if (outcome == Outcome::Renamed) given.insert(View(newKey));
    }
  }
  return plan;
}

void RenamePlan::LeaveTakenNamesToTheDisk() {
  for (Outcome& outcome : outcomes_)
    if (outcome == Outcome::Taken || outcome == Outcome::Duplicate || outcome == Outcome::Gone)
      outcome = Outcome::Renamed;
}

void RenamePlan::RecordKeptAside(qsizetype i, const QByteArray& temporaryName) {
  Record(i, Outcome::KeptAside);
  keptAs_.insert(i, temporaryName);
}

void RenamePlan::MarkDuplicatesOfTheRun(bool caseBlind) {
  if (std::find(outcomes_.cbegin(), outcomes_.cend(), Outcome::Taken) == outcomes_.cend()) return;
  const auto key = [caseBlind](const QByteArray& name) {
    return caseBlind ? CaseFoldedName(name) : name;
  };
  QHash<QByteArray, qsizetype> renamedInto;
  for (qsizetype k = 0; k < size(); ++k) {
    const Outcome outcome = outcomes_[static_cast<size_t>(k)];
    if (outcome == Outcome::Renamed) {
      renamedInto.insert(key(newNames_[k]), k);
    } else if (outcome == Outcome::Taken) {
      const auto earlier = renamedInto.constFind(key(newNames_[k]));
      if (earlier != renamedInto.constEnd() && *earlier < k)
        outcomes_[static_cast<size_t>(k)] = Outcome::Duplicate;
    }
  }
}

qsizetype RenamePlan::RenamedCount() const {
  return std::count(outcomes_.cbegin(), outcomes_.cend(), Outcome::Renamed);
}

qsizetype RenamePlan::FailureCount() const {
  return std::count_if(outcomes_.cbegin(), outcomes_.cend(), IsFailure);
}

RenamePlan RenamePlan::Reversed() const {
  // Not made by Make: a name the file once had is put back as it was, control characters and
  // all.
  RenamePlan reversed;
  for (qsizetype i = size() - 1; i >= 0; --i) {
    const auto kept = keptAs_.constFind(i);
    if (kept != keptAs_.constEnd()) {
      reversed.names_.append(*kept);
      reversed.newNames_.append(names_[i]);
      reversed.outcomes_.push_back(Outcome::Renamed);
      continue;
    }
    if (outcomes_[static_cast<size_t>(i)] != Outcome::Renamed) continue;
    reversed.names_.append(newNames_[i]);
    reversed.newNames_.append(names_[i]);
    reversed.outcomes_.push_back(Outcome::Renamed);
  }
  return reversed;
}

}  // namespace velloran
