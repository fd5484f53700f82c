// Times what the journal adds to renaming 100,000 files: the same batch (every file renamed by
// number) run through the held folder as the window runs it, recorded in the journal (each file
// known, the batch written and synced before the first rename, how far it has come every 1,024
// files, its end), against the same run without the journal, on identical fresh folders, taking
// turns at going first. It prints each round, then the medians and the median of each round's
// ratios.
// The window knows each file of a batch shown in its preview from the preview's read of the
// folder, which it makes whether a journal is kept or not; a batch renamed without a preview
// has each of its files looked up at the run (what the undo's check needs, journal or not).
// Five runs are timed: recorded after a preview, with a journal that has room and with one at
// its bound (whose compaction once the run is over is timed apart), recorded without a preview,
// the run without the journal but with each file looked up, and the bare run.
//   build/bench/journal_bench [rounds] [folder]   (5 rounds in /dev/shm unless given)
// The journal is written in the same folder as the files, so on the same file system.
#include "bench/benchfolder.h"
#include "files/journal.h"
#include "files/runplan.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace velloran {
namespace {

using bench::Clock;
using bench::Fail;
using bench::MakeFolder;
using bench::MillisecondsBetween;
using bench::RemoveFolder;

constexpr int kFiles = 100000;

QList<QByteArray> OldNames() {
  QList<QByteArray> names;
  names.reserve(kFiles);
  for (int i = 1; i <= kFiles; ++i) names << "photo_" + QByteArray::number(i) + ".jpg";
  return names;
}

// Every file renamed to "Trip <number>.jpg", as the rename by number names them, in a folder as
// snapshot shows it.
RenamePlan PlanOf(const QList<QByteArray>& names, const FolderSnapshot& snapshot) {
  return RenamePlan::Make(
      names,
      [](const QByteArray&, qsizetype row, QByteArray& newName) {
        newName = "Trip " + QByteArray::number(row + 1).rightJustified(6, '0') + ".jpg";
      },
      snapshot);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

enum class Run { AfterPreview, AtItsBound, WithoutPreview, LookedUp, Bare };
constexpr int kRuns = 5;
const char* const kRunNames[kRuns] = {
    "with the journal after a preview", "the same, the journal at its bound",
    "with the journal without a preview", "without the journal, files looked up",
    "without the journal (bare)"};

bool Recorded(Run run) {
  return run == Run::AfterPreview || run == Run::AtItsBound || run == Run::WithoutPreview;
}

// Earlier batches of as many files in the journal, as a window that has renamed before finds
// it: each written as a run writes it, ended with every file renamed.
void FillJournal(const QByteArray& journalPath, const QByteArray& folderPath,
                 const QList<QByteArray>& names, int batches) {
  Journal journal(journalPath);
  for (int k = 0; k < batches; ++k) {
    JournalBatch batch;
    batch.folder = folderPath;
    batch.folderIdentity = Folder(folderPath).Identity();
    batch.oldNames = NameTable(names);
    for (qsizetype i = 0; i < names.size(); ++i)
      batch.newNames.append("Earlier " + QByteArray::number(k) + " " + QByteArray::number(i));
    batch.files.resize(static_cast<size_t>(names.size()));
    quint64 id = 0;
    if (!journal.Begin(std::move(batch), id)) Fail("cannot write the journal");
    journal.End(id, std::vector<Outcome>(static_cast<size_t>(names.size()), Outcome::Renamed), {});
  }
}

QByteArray PathOf(const QByteArray& root, int round, int run) {
  return root + "/journal_bench_" + QByteArray::number(getpid()) + "_" + QByteArray::number(round) +
         "_" + QByteArray::number(run);
}

// One run of the batch in its fresh folder; its milliseconds. The plan was made before, as the
// dialog makes it; the folder is opened at the click, as the window opens it.
// compacted: how long the journal's compaction after the run took.
double TimeRun(const QByteArray& path, RenamePlan plan, Run run, double* compacted) {
  const QByteArray journalPath = path + ".journal";
  double milliseconds = 0;
  {
    Journal journal(journalPath);
    const Clock::time_point start = Clock::now();
    const Folder folder(path);
    if (Recorded(run)) {
      RunRecorded(plan, folder, path, journal, [](qsizetype) { return true; });
    } else {
      if (run == Run::LookedUp) IdentifyFiles(plan, folder);
      RunPlan(plan, folder, [](qsizetype) { return true; });
    }
    milliseconds = MillisecondsBetween(start, Clock::now());
    if (plan.RenamedCount() != kFiles) Fail("not every file was renamed");
    // What the window does once the run is over and it is idle: the oldest batches dropped.
    const Clock::time_point compaction = Clock::now();
    journal.Compact();
    if (compacted != nullptr) *compacted = MillisecondsBetween(compaction, Clock::now());
  }
  return milliseconds;
}

void RemoveRun(const QByteArray& path) {
  RemoveFolder(path);
  unlink((path + ".journal").constData());
  unlink((path + ".journal.lock").constData());
}

}  // namespace
}  // namespace velloran

int main(int argc, char** argv) {
  using namespace velloran;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const QByteArray root = argc > 2 ? QByteArray(argv[2]) : QByteArray("/dev/shm");
  const QList<QByteArray> names = OldNames();
  std::vector<double> times[kRuns];
  std::vector<double> ratios[kRuns];  // each round's, against the bare run
  std::vector<double> lookedUpRatios;
  std::vector<double> compactions;
  const auto bare = static_cast<int>(Run::Bare);
  for (int round = 0; round < rounds; ++round) {
    // Every folder of the round is made first, then left alone for a while, as a folder is
    // before its dialog opens: a read of a folder changed in the last two seconds tells no
    // file, as a file system may stamp the change that coarsely.
    RenamePlan plans[kRuns];
    for (int run = 0; run < kRuns; ++run) {
      const QByteArray path = PathOf(root, round, run);
      MakeFolder(path, names);
      // One earlier batch leaves the journal room; three of this size take it to its bound,
      // so that this batch's record makes it drop the oldest.
      if (Recorded(static_cast<Run>(run)))
        FillJournal(path + ".journal", path, names,
                    static_cast<Run>(run) == Run::AtItsBound ? 3 : 1);
    }
    sleep(3);
    for (int run = 0; run < kRuns; ++run) {
      const Folder folder(PathOf(root, round, run));
      const bool previewed =
          static_cast<Run>(run) != Run::WithoutPreview && static_cast<Run>(run) != Run::LookedUp;
      plans[run] = PlanOf(names, previewed ? SnapshotOf(folder) : LimitsOf(folder));
    }
    double time[kRuns] = {};
    for (int k = 0; k < kRuns; ++k) {
      const int run = (round + k) % kRuns;  // taking turns at going first
      double compacted = 0;
      time[run] = TimeRun(PathOf(root, round, run), std::move(plans[run]), static_cast<Run>(run),
                          &compacted);
      if (static_cast<Run>(run) == Run::AtItsBound) compactions.push_back(compacted);
      times[run].push_back(time[run]);
    }
    // Removed only now: what the kernel frees after a removal is not freed during a timed run.
    for (int run = 0; run < kRuns; ++run) RemoveRun(PathOf(root, round, run));
    std::printf("round %d:", round + 1);
    for (int run = 0; run < kRuns; ++run) {
      ratios[run].push_back(time[run] / time[bare]);
      std::printf(" %.1f", time[run]);
    }
    std::printf(" ms\n");
    lookedUpRatios.push_back(time[static_cast<int>(Run::WithoutPreview)] /
                             time[static_cast<int>(Run::LookedUp)]);
  }
  std::printf("rename 100,000 in %s, medians (the round's own ratio to the bare run):\n",
              root.constData());
  for (int run = 0; run < kRuns; ++run)
    std::printf("  %-40s %7.1f ms  %.3f\n", kRunNames[run], Median(times[run]),
                Median(ratios[run]));
  std::printf(
      "the journal at its bound, written again without its oldest batch once the run was "
      "over: %.1f ms\n",
      Median(compactions));
  std::printf(
      "the journal without a preview against the run with files looked up: %.3f\n"
      "goal: the journal's run at most 1.05 times the run without it\n",
      Median(lookedUpRatios));
  return 0;
}
