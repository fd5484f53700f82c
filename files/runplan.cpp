// Carrying a planned batch out on disk.
#include "files/runplan.h"

#include "files/listing.h"

namespace velloran {

FolderSnapshot LimitsOf(const Folder& folder) {
  const Folder::NameLimit limit = folder.LongestName();
  return FolderSnapshot::Limits(limit.longest, limit.inUtf16Units);
}

FolderSnapshot SnapshotOf(const Folder& folder) {
  NameTable names = ReadEntryNames(folder);
  const Folder::NameLimit limit = folder.LongestName();
  return FolderSnapshot::Of(std::move(names), folder.IsCaseBlind(), limit.longest,
                            limit.inUtf16Units);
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
      : plan_(plan), folder_(folder), progress_(progress) {}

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

  Outcome RenameRow(qsizetype row) {
    QByteArray keptAs;
    const Outcome outcome = OutcomeOf(folder_.Rename(oldName(row), newName(row), &keptAs));
    if (outcome == Outcome::KeptAside)
      plan_.RecordKeptAside(row, keptAs);
    else
      plan_.Record(row, outcome);
    anyTaken_ = anyTaken_ || outcome == Outcome::Taken;
    return outcome;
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
    const RenameResult aside = folder_.SetAside(oldName(opener), temporary);
    if (aside != RenameResult::Renamed) {
      // Nothing is aside: the others follow as a chain, each as far as the disk allows (all
      // of them when the first file is gone).
      Record(opener, OutcomeOf(aside));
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
      const RenameResult closing = folder_.Rename(temporary, newName(opener));
      if (closing == RenameResult::Renamed) {
        plan_.Record(opener, Outcome::Renamed);
        return close + 1;
      }
      failure = OutcomeOf(closing);
    }
    // Back: each renamed file frees the name the one renamed before it needs.
    bool back = true;
    while (back && !moved.empty()) {
      const qsizetype row = moved.back();
      back = folder_.Rename(newName(row), oldName(row)) == RenameResult::Renamed;
      if (!back) break;
      Record(row, stopped_ ? Outcome::NotRun : Outcome::Taken);
      moved.pop_back();
    }
    if (back && folder_.Rename(temporary, oldName(opener)) == RenameResult::Renamed)
      Record(opener, failure);
    else
      plan_.RecordKeptAside(opener, temporary);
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
  qsizetype done_ = 0;
  bool stopped_ = false;
  bool anyTaken_ = false;
};

}  // namespace

void RunPlan(RenamePlan& plan, const Folder& folder, const RenamePlan::Progress& progress) {
  PlanRun(plan, folder, progress).Run(plan.Order(folder.IsCaseBlind()));
}

}  // namespace velloran
