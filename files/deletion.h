// Deleting many files of a held folder in one loop: the names in one block, each checked and
// removed by Folder::Delete (never a folder, never a read-only file, never a name outside the
// folder), and nothing else between two files but the caller's two calls.
#pragma once

#include "files/folder.h"
#include "names/nametable.h"

#include <functional>

namespace velloran {

// Deletes names in turn, from the first-th on, through folder (Folder::Delete for each). Before
// the k-th name goOn(k) says whether to go on; its result goes to done(k, result), which says so
// too.
void DeleteInTurn(const Folder& folder, const NameTable& names, qsizetype first,
                  const std::function<bool(qsizetype k)>& goOn,
                  const std::function<bool(qsizetype k, DeleteResult result)>& done);

}  // namespace velloran
