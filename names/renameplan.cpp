// A batch of renames: the plan and the record of its run.
#include "names/renameplan.h"

#include "names/names.h"

#include <algorithm>
#include <string>

namespace velloran {

namespace {

// The UTF-16 units of a UTF-8 name: one for each sequence, two for one of four bytes.
qsizetype Utf16UnitsOf(QByteArrayView name) {
  qsizetype units = 0;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++units;
    if (byte >= 0xF0) ++units;
  }
  return units;
}

// Appends the form a case-blind folder compares name in (CaseFoldedName) to key.
void AppendFolded(std::string& key, const QByteArray& name) {
  if (std::any_of(name.cbegin(), name.cend(),
                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    const QByteArray folded = CaseFoldedName(name);
    key.append(folded.constData(), static_cast<size_t>(folded.size()));
    return;
  }
  for (const char c : name) key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
}

// The names as a case-blind folder compares them, in one block of their own.
NameTable Folded(const NameTable& names) {
  NameTable folded;
  folded.reserve(names.size(), names.bytes());
  std::string key;
  for (qsizetype i = 0; i < names.size(); ++i) {
    key.clear();
    AppendFolded(key, names.borrowed(i));
    folded.append(key);
  }
  return folded;
}

// The keys of names on a folder that compares names case-blind or not: the names themselves,
// shared, or their folded forms.
std::shared_ptr<const NameTable> KeysOf(const std::shared_ptr<const NameTable>& names,
                                        bool caseBlind) {
  if (!caseBlind) return names;
  return std::make_shared<const NameTable>(Folded(*names));
}

const std::shared_ptr<const NameTable>& NoNames() {
  static const auto none = std::make_shared<const NameTable>();
  return none;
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

FolderSnapshot::Entries::Entries(NameTable names, std::vector<quint64> entryNumbers)
    : keys(std::move(names)), index(keys, static_cast<size_t>(keys.size())),
      numbers(std::move(entryNumbers)) {
  for (qsizetype i = 0; i < keys.size(); ++i) {
    index.PrefetchAhead(keys, i);
    index.Add(i);
  }
}

FolderSnapshot FolderSnapshot::Of(NameTable names, bool caseBlind, qsizetype longestName,
                                  bool countsUtf16Units) {
  FolderSnapshot snapshot;
  snapshot.caseBlind_ = caseBlind;
  snapshot.longestName_ = longestName;
  snapshot.countsUtf16Units_ = countsUtf16Units;
  snapshot.entries_ = std::make_shared<const Entries>(caseBlind ? Folded(names) : std::move(names));
  return snapshot;
}

FolderSnapshot FolderSnapshot::Of(NameTable names, std::vector<quint64> numbers,
                                  const FolderRead& read, bool caseBlind, qsizetype longestName,
                                  bool countsUtf16Units) {
  if (caseBlind || !read.known() || numbers.size() != static_cast<size_t>(names.size()))
    return Of(std::move(names), caseBlind, longestName, countsUtf16Units);
  FolderSnapshot snapshot;
  snapshot.longestName_ = longestName;
  snapshot.countsUtf16Units_ = countsUtf16Units;
  snapshot.entries_ = std::make_shared<const Entries>(std::move(names), std::move(numbers));
  snapshot.read_ = read;
  return snapshot;
}

qsizetype FolderSnapshot::find(std::string_view key) const {
  return entries_ != nullptr ? entries_->index.Find(key) : KeyIndex::kNoRow;
}

QByteArray FolderSnapshot::key(const QByteArray& name) const {
  return caseBlind_ ? CaseFoldedName(name) : name;
}

NameTable FolderSnapshot::keys(const NameTable& names) const {
  return caseBlind_ ? Folded(names) : names;
}

bool FolderSnapshot::takesLengthOf(QByteArrayView name) const {
  return (countsUtf16Units_ ? Utf16UnitsOf(name) : name.size()) <= longestName_;
}

bool FolderSnapshot::contains(std::string_view key) const { return find(key) != KeyIndex::kNoRow; }

PlanBasis::Rows::Rows(std::shared_ptr<const NameTable> rowKeys, const FolderSnapshot& folder)
    : keys(std::move(rowKeys)), byKey(*keys, static_cast<size_t>(keys->size())),
      present(static_cast<size_t>(keys->size())) {
  const std::vector<quint64>& entryNumbers = folder.entries_->numbers;
  if (!entryNumbers.empty()) numbers.assign(static_cast<size_t>(keys->size()), 0);
  for (qsizetype row = 0; row < keys->size(); ++row) {
    if (row + KeyIndex::kAhead < keys->size()) {
      const std::string_view ahead = keys->view(row + KeyIndex::kAhead);
      byKey.Prefetch(ahead);
      folder.prefetch(ahead);
    }
    byKey.Add(row);
    const qsizetype entry = folder.find(keys->view(row));
    present[static_cast<size_t>(row)] = entry != KeyIndex::kNoRow;
    if (entry != KeyIndex::kNoRow && !entryNumbers.empty())
      numbers[static_cast<size_t>(row)] = entryNumbers[static_cast<size_t>(entry)];
  }
}

PlanBasis::PlanBasis(NameTable names, FolderSnapshot folder)
    : names_(std::make_shared<const NameTable>(std::move(names))), folder_(std::move(folder)) {
  if (folder_.knowsEntries())
    rows_ = std::make_shared<const Rows>(KeysOf(names_, folder_.caseBlind()), folder_);
}

RenamePlan RenamePlan::Make(const PlanBasis& basis, const Rule& rule) {
  return *Make(basis, rule, std::stop_token());
}

std::optional<RenamePlan> RenamePlan::Make(const PlanBasis& basis, const Rule& rule,
                                           std::stop_token stop) {
  RenamePlan plan;
  const FolderSnapshot& folder = basis.folder_;
  const qsizetype count = basis.size();
  const auto at = [](qsizetype row) { return static_cast<size_t>(row); };
  plan.names_ = basis.names_ != nullptr ? basis.names_ : NoNames();
  if (basis.rows_ != nullptr && !basis.rows_->numbers.empty()) {
    plan.rows_ = basis.rows_;
    plan.read_ = folder.read();
  }
  const NameTable& names = *plan.names_;
  NameTable newNames;
  newNames.reserve(count, names.bytes() + names.bytes() / 4);
  plan.outcomes_.assign(at(count), Outcome::Renamed);
  // What the rule decides, and, where the folder's entries are known, which files are still
  // there: the rows that remain take part in the batch's order.
  std::vector<bool> takesPart;
  if (folder.knowsEntries()) takesPart.assign(at(count), false);
  QByteArray newName;  // each new name is written here, then into the block
  for (qsizetype i = 0; i < count; ++i) {
    if (i % 4096 == 0 && stop.stop_requested()) return std::nullopt;
    const QByteArray oldName = names.borrowed(i);
    newName.truncate(0);
    rule(oldName, i, newName);
    newNames.append(newName);
    Outcome& outcome = plan.outcomes_[at(i)];
    if (newName == oldName) {
      outcome = Outcome::Unchanged;
    } else if (!IsValidNewName(newName, oldName)) {
      outcome = Outcome::InvalidName;
    } else if (newName.startsWith('.') && !oldName.startsWith('.')) {
      outcome = Outcome::WouldHide;  // the list shows no hidden file
    } else if (!folder.takesLengthOf(newName)) {
      outcome = Outcome::TooLong;
    } else if (folder.knowsEntries()) {
      if (basis.rows_->present[at(i)])
        takesPart[at(i)] = true;
      else
        outcome = Outcome::Gone;
    }
  }
  newNames.shrink();
  plan.newNames_ = std::make_shared<const NameTable>(std::move(newNames));
  if (!folder.knowsEntries()) return plan;
  if (stop.stop_requested()) return std::nullopt;

  // The names as the folder compares them: the keys of the basis, and the new names or their
  // folded forms.
  const NameTable& oldKeys = *basis.rows_->keys;
  const std::shared_ptr<const NameTable> newKeyTable = KeysOf(plan.newNames_, folder.caseBlind());
  const NameTable& newKeys = *newKeyTable;
  std::vector<std::int32_t> holders(at(count), WaitGraph::kNoRow);
  for (qsizetype i = 0; i < count; ++i) {
    basis.rows_->byKey.PrefetchAhead(newKeys, i);
    if (takesPart[at(i)])
      holders[at(i)] = static_cast<std::int32_t>(basis.rows_->byKey.Find(newKeys.view(i)));
  }
  // Each row is decided once the row it waits for is: renamed when that one gives its new name
  // up, taken when that one stays. Until then a row counts as not renamed (NotRun never comes out
  // of a plan), so that a cycle cut at a row that cannot be renamed leads back to a failure.
  const WaitGraph waits(takesPart, oldKeys, newKeys, holders);
  std::vector<std::int32_t>().swap(holders);
  if (stop.stop_requested()) return std::nullopt;
  for (qsizetype i = 0; i < count; ++i)
    if (takesPart[at(i)]) plan.outcomes_[at(i)] = Outcome::NotRun;
  waits.Walk(
      [&](qsizetype row) {
        if (!takesPart[at(row)]) return;
        const qsizetype next = waits.next(row);
        Outcome& outcome = plan.outcomes_[at(row)];
        switch (waits.wait(row)) {
          case WaitGraph::Wait::None:
            // Free, or held by a file outside the batch or one that stays; or its own name
            // in another case.
            outcome = newKeys.view(row) != oldKeys.view(row) && folder.contains(newKeys.view(row))
                          ? Outcome::Taken
                          : Outcome::Renamed;
            break;
          case WaitGraph::Wait::ForHolder:
            outcome =
                plan.outcomes_[at(next)] == Outcome::Renamed ? Outcome::Renamed : Outcome::Taken;
            break;
          case WaitGraph::Wait::ForFirst:
            // The name goes to the other file; a file that keeps its own name later in the
            // list, or one that cannot take the name either, leaves it taken.
            outcome = plan.outcomes_[at(next)] == Outcome::Renamed && next < row
                          ? Outcome::Duplicate
                          : Outcome::Taken;
            break;
        }
      },
      [&](std::span<const qsizetype> ring) {
        for (const qsizetype member : ring) plan.outcomes_[at(member)] = Outcome::Renamed;
      });
  return plan;
}

std::vector<RenameStep> RenamePlan::Order(bool caseBlind) const {
  const qsizetype count = size();
  if (count == 0) return {};
  const auto at = [](qsizetype row) { return static_cast<size_t>(row); };
  std::vector<bool> takesPart(at(count));
  for (qsizetype i = 0; i < count; ++i) takesPart[at(i)] = outcomes_[at(i)] == Outcome::Renamed;
  // Every row's old name holds its place, renamed or not: a file that stays keeps its name.
  const std::shared_ptr<const NameTable> oldKeyTable = KeysOf(names_, caseBlind);
  const std::shared_ptr<const NameTable> newKeyTable = KeysOf(newNames_, caseBlind);
  const NameTable& oldKeys = *oldKeyTable;
  const NameTable& newKeys = *newKeyTable;
  std::vector<std::int32_t> holders(at(count), WaitGraph::kNoRow);
  {
    KeyIndex byOldKey(oldKeys, at(count));
    for (qsizetype i = 0; i < count; ++i) {
      byOldKey.PrefetchAhead(oldKeys, i);
      byOldKey.Add(i);
    }
    for (qsizetype i = 0; i < count; ++i) {
      byOldKey.PrefetchAhead(newKeys, i);
      if (takesPart[at(i)])
        holders[at(i)] = static_cast<std::int32_t>(byOldKey.Find(newKeys.view(i)));
    }
  }
  const WaitGraph waits(takesPart, oldKeys, newKeys, holders);
  std::vector<std::int32_t>().swap(holders);
  using Kind = RenameStep::Kind;
  std::vector<RenameStep> order;
  order.reserve(at(count));
  waits.Walk(
      [&](qsizetype row) {
        order.push_back({static_cast<std::int32_t>(row), Kind::Rename});
      },
      [&](std::span<const qsizetype> ring) {
        // The first file steps aside, which frees its name for the last; each file then
        // takes the name the one after it gave up, and the first comes back last.
        const auto front = static_cast<std::int32_t>(ring.front());
        order.push_back({front, Kind::SetAside});
        for (size_t k = ring.size() - 1; k > 0; --k)
          order.push_back({static_cast<std::int32_t>(ring[k]), Kind::Rename});
        order.push_back({front, Kind::FromAside});
      });
  return order;
}

void RenamePlan::LeaveTakenNamesToTheDisk() {
  for (Outcome& outcome : outcomes_)
    if (outcome == Outcome::Taken || outcome == Outcome::Duplicate || outcome == Outcome::Gone)
      outcome = Outcome::Renamed;
}

void RenamePlan::RecordKeptAside(qsizetype i, const QByteArray& temporaryName, Outcome because) {
  Record(i, Outcome::KeptAside);
  keptAs_.insert(i, {temporaryName, because});
}

void RenamePlan::RecordLeftBehind(qsizetype i, const QList<QByteArray>& names) {
  if (!names.isEmpty()) leftBehind_[i] += names;
}

void RenamePlan::MarkDuplicatesOfTheRun(bool caseBlind) {
  if (std::find(outcomes_.cbegin(), outcomes_.cend(), Outcome::Taken) == outcomes_.cend()) return;
  const std::shared_ptr<const NameTable> keys = KeysOf(newNames_, caseBlind);
  KeyIndex renamedInto(*keys, outcomes_.size());
  for (qsizetype k = 0; k < size(); ++k) {
    const Outcome outcome = outcomes_[static_cast<size_t>(k)];
    if (outcome == Outcome::Renamed) {
      renamedInto.Add(k);
    } else if (outcome == Outcome::Taken) {
      const qsizetype earlier = renamedInto.Find(keys->view(k));
      if (earlier != KeyIndex::kNoRow && earlier < k)
        outcomes_[static_cast<size_t>(k)] = Outcome::Duplicate;
    }
  }
}

qsizetype RenamePlan::RenamedCount() const {
  return std::count(outcomes_.cbegin(), outcomes_.cend(), Outcome::Renamed);
}

qsizetype RenamePlan::MovedCount() const {
  return std::count_if(outcomes_.cbegin(), outcomes_.cend(), [](Outcome outcome) {
    return outcome == Outcome::Renamed || outcome == Outcome::KeptAside;
  });
}

qsizetype RenamePlan::FailureCount() const {
  return std::count_if(outcomes_.cbegin(), outcomes_.cend(), IsFailure);
}

RenamePlan RenamePlan::Reversed(const std::vector<FileKey>* recorded) const {
  // Not made by Make: a name the file once had is put back as it was, control characters and
  // all.
  const qsizetype back = RenamedCount() + keptAs_.size();
  NameTable from;
  NameTable to;
  QHash<qsizetype, QList<QByteArray>> clearFirst;
  std::vector<FileKey> files;
  if (back > 0) {
    from.reserve(back, newNames_->bytes());
    to.reserve(back, names_->bytes());
  }
  const std::vector<FileKey>& known = recorded != nullptr ? *recorded : files_;
  const bool checks = !known.empty();
  if (checks) files.reserve(static_cast<size_t>(back));
  for (qsizetype i = size() - 1; i >= 0; --i) {
    const auto kept = keptAs_.constFind(i);
    if (kept != keptAs_.constEnd()) {
      // A reservation its rename could not remove may stand in the way of its old name.
      const QList<QByteArray> left = leftBehind(i);
      if (!left.isEmpty()) clearFirst.insert(from.size(), left);
      from.append(kept->name);
    } else if (outcomes_[static_cast<size_t>(i)] == Outcome::Renamed) {
      from.append(newNames_->view(i));
    } else {
      continue;
    }
    to.append(names_->view(i));
    if (checks)
      files.push_back(static_cast<size_t>(i) < known.size() ? known[static_cast<size_t>(i)]
                                                            : FileKey{});
  }
  RenamePlan reversed;
  reversed.names_ = std::make_shared<const NameTable>(std::move(from));
  reversed.newNames_ = std::make_shared<const NameTable>(std::move(to));
  reversed.outcomes_.assign(static_cast<size_t>(reversed.names_->size()), Outcome::Renamed);
  reversed.clearFirst_ = std::move(clearFirst);
  reversed.files_ = std::move(files);
  reversed.checksFiles_ = checks;
  return reversed;
}

std::vector<qsizetype> RenamePlan::ReversedRows() const {
  std::vector<qsizetype> rows;
  rows.reserve(static_cast<size_t>(MovedCount()));
  for (qsizetype i = size() - 1; i >= 0; --i)
    if (keptAs_.contains(i) || outcomes_[static_cast<size_t>(i)] == Outcome::Renamed)
      rows.push_back(i);
  return rows;
}

RenamePlan RenamePlan::Recorded(NameTable oldNames, NameTable newNames,
                                std::vector<Outcome> outcomes,
                                const QHash<qsizetype, QByteArray>& keptAs) {
  RenamePlan plan;
  outcomes.resize(static_cast<size_t>(oldNames.size()), Outcome::NotRun);
  plan.names_ = std::make_shared<const NameTable>(std::move(oldNames));
  plan.newNames_ = std::make_shared<const NameTable>(std::move(newNames));
  plan.outcomes_ = std::move(outcomes);
  for (auto kept = keptAs.constBegin(); kept != keptAs.constEnd(); ++kept)
    if (kept.key() >= 0 && kept.key() < plan.size() && !kept.value().isEmpty())
      plan.RecordKeptAside(kept.key(), kept.value());
  return plan;
}

}  // namespace velloran
