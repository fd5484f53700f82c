// A batch of renames: the plan and the record of its run.
#include "names/renameplan.h"

#include "names/names.h"

#include <QHash>
#include <algorithm>
#include <string>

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

// Appends the form a case-blind folder compares name in (CaseFoldedName) to keys.
void AppendFolded(std::string& keys, const QByteArray& name) {
  if (std::any_of(name.cbegin(), name.cend(),
                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    const QByteArray folded = CaseFoldedName(name);
    keys.append(folded.constData(), static_cast<size_t>(folded.size()));
    return;
  }
  for (const char c : name) keys.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
}

// The names' keys on a case-blind folder, folded one after another into one block, and seen
// once the block has stopped growing.
class FoldedKeys {
 public:
  explicit FoldedKeys(size_t names) { ends_.reserve(names); }
  void Add(const QByteArray& name) {
    AppendFolded(block_, name);
    ends_.push_back(block_.size());
  }
  // The keys in the order they were added, as views into the block.
  std::vector<std::string_view> Views() const {
    std::vector<std::string_view> views;
    views.reserve(ends_.size());
    size_t begin = 0;
    for (const size_t end : ends_) {
      views.push_back(std::string_view(block_).substr(begin, end - begin));
      begin = end;
    }
    return views;
  }

 private:
  std::string block_;
  std::vector<size_t> ends_;
};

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

bool FolderSnapshot::contains(std::string_view key) const {
  return entries_ != nullptr && entries_->set.count(key) != 0;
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
  const auto at = [](qsizetype row) { return static_cast<size_t>(row); };
  plan.names_ = basis.names_;
  plan.newNames_.resize(count);
  plan.outcomes_.assign(at(count), Outcome::Renamed);
  // What the rule decides, and, where the folder's entries are known, which files are still
  // there: the rows that remain take part in the batch's order.
  std::vector<bool> takesPart;
  if (folder.knowsEntries()) takesPart.assign(at(count), false);
  for (qsizetype i = 0; i < count; ++i) {
    const QByteArray& oldName = plan.names_[i];
    QByteArray& newName = plan.newNames_[i];
    rule(oldName, i, newName);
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
      if (folder.contains(basis.rows_->keys[i]))
        takesPart[at(i)] = true;
      else
        outcome = Outcome::Gone;
    }
  }
  if (!folder.knowsEntries()) return plan;

  // The names as the folder compares them: views into the keys of the basis, and into the new
  // names or their folded forms, which stay where they are until the plan is made.
  std::vector<std::string_view> oldKeys(at(count));
  for (qsizetype i = 0; i < count; ++i) oldKeys[at(i)] = View(basis.rows_->keys[i]);
  FoldedKeys folded(folder.caseBlind() ? at(count) : 0);
  std::vector<std::string_view> newKeys;
  if (folder.caseBlind()) {
    for (const QByteArray& newName : std::as_const(plan.newNames_)) folded.Add(newName);
    newKeys = folded.Views();
  } else {
    newKeys.reserve(at(count));
    for (const QByteArray& newName : std::as_const(plan.newNames_))
      newKeys.push_back(View(newName));
  }
  std::vector<qsizetype> holders(at(count), WaitGraph::kNoRow);
  for (qsizetype i = 0; i < count; ++i) {
    if (!takesPart[at(i)]) continue;
    const auto holder = basis.rows_->byKey.find(newKeys[at(i)]);
    if (holder != basis.rows_->byKey.end()) holders[at(i)] = holder->second;
  }
  // Each row is decided once the row it waits for is: renamed when that one gives its new name
  // up, taken when that one stays. Until then a row counts as not renamed (NotRun never comes out
  // of a plan), so that a cycle cut at a row that cannot be renamed leads back to a failure.
  const WaitGraph waits(takesPart, oldKeys, newKeys, holders);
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
            outcome = newKeys[at(row)] != oldKeys[at(row)] && folder.contains(newKeys[at(row)])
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
  const auto at = [](qsizetype row) { return static_cast<size_t>(row); };
  std::vector<bool> takesPart(at(count));
  for (qsizetype i = 0; i < count; ++i) takesPart[at(i)] = outcomes_[at(i)] == Outcome::Renamed;
  // Every row's old name holds its place, renamed or not: a file that stays keeps its name.
  std::vector<std::string_view> oldKeys(at(count));
  std::vector<std::string_view> newKeys(at(count));
  FoldedKeys folded(caseBlind ? at(2 * count) : 0);
  if (caseBlind) {
    for (const QByteArray& name : names_) folded.Add(name);
    for (const QByteArray& newName : newNames_) folded.Add(newName);
    const std::vector<std::string_view> keys = folded.Views();
    std::copy(keys.cbegin(), keys.cbegin() + count, oldKeys.begin());
    std::copy(keys.cbegin() + count, keys.cend(), newKeys.begin());
  } else {
    for (qsizetype i = 0; i < count; ++i) {
      oldKeys[at(i)] = View(names_[i]);
      newKeys[at(i)] = View(newNames_[i]);
    }
  }
  KeyIndex byOldKey(oldKeys, at(count));
  for (qsizetype i = 0; i < count; ++i) byOldKey.Add(i);
  std::vector<qsizetype> holders(at(count), WaitGraph::kNoRow);
  for (qsizetype i = 0; i < count; ++i)
    if (takesPart[at(i)]) holders[at(i)] = byOldKey.Find(newKeys[at(i)]);
  const WaitGraph waits(takesPart, oldKeys, newKeys, holders);
  std::vector<RenameStep> order;
  order.reserve(at(count));
  waits.Walk(
      [&](qsizetype row) {
        order.push_back({row, RenameStep::Kind::Rename});
      },
      [&](std::span<const qsizetype> ring) {
        // The first file steps aside, which frees its name for the last; each file then
        // takes the name the one after it gave up, and the first comes back last.
        order.push_back({ring.front(), RenameStep::Kind::SetAside});
        for (size_t k = ring.size() - 1; k > 0; --k)
          order.push_back({ring[k], RenameStep::Kind::Rename});
        order.push_back({ring.front(), RenameStep::Kind::FromAside});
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

qsizetype RenamePlan::MovedCount() const {
  return std::count_if(outcomes_.cbegin(), outcomes_.cend(), [](Outcome outcome) {
    return outcome == Outcome::Renamed || outcome == Outcome::KeptAside;
  });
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
      // A reservation its rename could not remove may stand in the way of its old name.
      const QList<QByteArray> left = leftBehind(i);
      if (!left.isEmpty()) reversed.clearFirst_.insert(reversed.names_.size(), left);
      reversed.names_.append(kept->name);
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
