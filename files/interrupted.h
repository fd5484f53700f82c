// A batch the program was killed in the middle of, found again on disk: each file looked for by
// its device and inode under its old name, its new name and the temporary names a rename passes
// through, and brought to a real name.
#pragma once

#include "files/folder.h"
#include "files/journal.h"
#include "names/renameplan.h"

#include <vector>

namespace velloran {

// Where each file of batch is, once the files found under a temporary name have been brought
// to a real name in folder (the batch's own): Renamed under its new name, NotRun under its old
// one, KeptAside where even that could not be done (its temporary name in keptAs), Changed
// where neither name nor a temporary one leads to it any more. Never replaces a file: a file
// under a temporary name goes to its new name when that is free, else to its old one. A file
// found under two names (cut short between a hard link and the removal of its old name) keeps
// one; an empty file under a new name whose file is still under its old name (a reservation the
// rename had made) is removed. A file under a temporary name whose names are both taken opened a
// cycle of files trading names that was cut short: the cycle is taken back, as a run stopped in
// it leaves it.
std::vector<Outcome> BringBack(const JournalBatch& batch, const Folder& folder,
                               QHash<qsizetype, QByteArray>& keptAs);

// Whether name is one of the temporary names a rename passes through: a name followed by
// ".velloran-" and six hexadecimal digits, or that tag alone.
bool IsTemporaryRenameName(QByteArrayView name);

}  // namespace velloran
