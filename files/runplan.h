// Carrying a planned batch out on disk, and what a held folder tells a plan: its limits and the
// names it holds.
#pragma once

#include "files/folder.h"
#include "names/renameplan.h"

namespace velloran {

// The folder's limits only; whether a name is taken is left for the disk to say.
FolderSnapshot LimitsOf(const Folder& folder);
// The limits and every entry the folder holds now.
FolderSnapshot SnapshotOf(const Folder& folder);

// The outcome a rename's result means.
Outcome OutcomeOf(RenameResult result);

// Looks up which file each row the plan is to rename leads to now, before the run: the record
// an undo checks each file against (RenamePlan::RecordFiles).
void IdentifyFiles(RenamePlan& plan, const Folder& folder);

// Renames, in order, every file the plan is to rename, through folder, and records in the plan
// what became of each. A file whose new name was taken by an earlier file of this run is
// recorded as a duplicate. When progress says to stop, the files not yet reached are recorded
// as not run: each file is then renamed or untouched. A plan that checks its files (an undo)
// renames a row only while its name leads to the file the row records, never a folder; any
// other is left alone and recorded as changed.
void RunPlan(RenamePlan& plan, const Folder& folder, const RenamePlan::Progress& progress = {});

}  // namespace velloran
