// A program in the middle of a batch, alive: it renames every file of FOLDER to "r" and a
// number, in name order, recorded in the journal at JOURNAL, and once STOP_AT files are renamed
// prints "stopped" and waits to be killed. shared_journal_test starts it.
//   running_batch_program FOLDER JOURNAL STOP_AT
#include "files/journal.h"
#include "files/listing.h"
#include "files/runplan.h"

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
  using namespace velloran;
  if (argc != 4) return 2;
  const QByteArray path = argv[1];
  Journal journal(argv[2]);
  const long long stopAt = std::atoll(argv[3]);
  const Folder folder(path);
  if (!folder.isOpen()) return 3;
  QList<QByteArray> names = ReadEntryNames(folder).toList();
  std::sort(names.begin(), names.end());
  RenamePlan plan = RenamePlan::Make(
      names,
      [](const QByteArray&, qsizetype row, QByteArray& newName) {
        newName = "r" + QByteArray::number(row + 1);
      },
      LimitsOf(folder));
  RunRecorded(plan, folder, path, journal, [stopAt](qsizetype done) {
    if (done == stopAt) {
      std::puts("stopped");
      std::fflush(stdout);
      for (;;) pause();
    }
    return true;
  });
  return 0;
}
