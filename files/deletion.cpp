// Deleting many files of a held folder.
#include "files/deletion.h"

namespace velloran {

void DeleteInTurn(const Folder& folder, const NameTable& names, qsizetype first,
                  const std::function<bool(qsizetype k)>& goOn,
                  const std::function<bool(qsizetype k, DeleteResult result)>& done) {
  for (qsizetype k = first; k < names.size(); ++k) {
    if (!goOn(k)) return;
    if (!done(k, folder.Delete(names.borrowed(k)))) return;
  }
}

}  // namespace velloran
