// Carrying a planned batch out on disk.
#include "files/runplan.h"

#include "files/listing.h"

namespace velloran {

FolderSnapshot LimitsOf(const Folder& folder) {
  const Folder::NameLimit limit = folder.LongestName();
  return FolderSnapshot::Limits(limit.longest, limit.inUtf16Units);
}

FolderSnapshot SnapshotOf(const Folder& folder) {
  const QList<QByteArray> names = ReadEntryNames(folder);
  const Folder::NameLimit limit = folder.LongestName();
  return FolderSnapshot::Of(names, folder.IsCaseBlind(), limit.longest, limit.inUtf16Units);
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

void RunPlan(RenamePlan& plan, const Folder& folder, const RenamePlan::Progress& progress) {
  const qsizetype count = plan.size();
  qsizetype i = 0;
  bool anyTaken = false;
  for (; i < count; ++i) {
    if (progress && !progress(i)) break;
    if (plan.outcome(i) != Outcome::Renamed) continue;
    QByteArray keptAs;
    const Outcome outcome = OutcomeOf(folder.Rename(plan.oldName(i), plan.newName(i), &keptAs));
    if (outcome == Outcome::KeptAside)
      plan.RecordKeptAside(i, keptAs);
    else
      plan.Record(i, outcome);
    anyTaken = anyTaken || outcome == Outcome::Taken;
  }
  for (; i < count; ++i)
    if (plan.outcome(i) == Outcome::Renamed) plan.Record(i, Outcome::NotRun);
  if (progress) progress(count);
  if (anyTaken) plan.MarkDuplicatesOfTheRun(folder.IsCaseBlind());
}

}  // namespace velloran
