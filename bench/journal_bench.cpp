// Times what the journal adds to renaming 100,000 files: the same batch (every file renamed by
// number) run through the held folder as the window runs it, recorded in the journal (each file
// looked up, the batch written and synced before the first rename, how far it has come every
// 256 files, its end), against the same run without the journal, once with each file looked up
// (what the undo's check needs, journal or not) and once without, on identical fresh folders,
// the three taking turns at going first. It prints each round, then the medians and the median
// of each round's ratios.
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

// Every file renamed to "Trip <number>.jpg", as the rename by number names them.
RenamePlan PlanOf(const QList<QByteArray>& names, const Folder& folder) {
  return RenamePlan::Make(
      names,
      [](const QByteArray&, qsizetype row, QByteArray& newName) {
        newName = "Trip " + QByteArray::number(row + 1).rightJustified(6, '0') + ".jpg";
      },
      LimitsOf(folder));
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

enum class Run { Recorded, LookedUp, Bare };

// One run of the batch in a fresh folder; its milliseconds.
double TimeRun(const QByteArray& root, const QList<QByteArray>& names, Run run, int round) {
  const QByteArray path = root + "/journal_bench_" + QByteArray::number(getpid()) + "_" +
                          QByteArray::number(round) + "_" +
                          QByteArray::number(static_cast<int>(run));
  MakeFolder(path, names);
  const QByteArray journalPath = path + ".journal";
  double milliseconds = 0;
  {
    Journal journal(journalPath);
    const Clock::time_point start = Clock::now();
    const Folder folder(path);
    RenamePlan plan = PlanOf(names, folder);
    if (run == Run::Recorded) {
      RunRecorded(plan, folder, path, journal, [](qsizetype) { return true; });
    } else {
      if (run == Run::LookedUp) IdentifyFiles(plan, folder);
      RunPlan(plan, folder, [](qsizetype) { return true; });
    }
    milliseconds = MillisecondsBetween(start, Clock::now());
    if (plan.RenamedCount() != kFiles) Fail("not every file was renamed");
  }
  RemoveFolder(path);
  unlink(journalPath.constData());
  unlink((journalPath + ".lock").constData());
  return milliseconds;
}

}  // namespace
}  // namespace velloran

int main(int argc, char** argv) {
  using namespace velloran;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const QByteArray root = argc > 2 ? QByteArray(argv[2]) : QByteArray("/dev/shm");
  const QList<QByteArray> names = OldNames();
  std::vector<double> with;
  std::vector<double> lookedUp;
  std::vector<double> bare;
  std::vector<double> ratios;
  std::vector<double> journalRatios;
  const Run kinds[] = {Run::Recorded, Run::LookedUp, Run::Bare};
  for (int round = 0; round < rounds; ++round) {
    // Taking turns at going first.
    double times[3] = {};
    for (int k = 0; k < 3; ++k) {
      const int which = (round + k) % 3;
      times[which] = TimeRun(root, names, kinds[which], round);
    }
    with.push_back(times[0]);
    lookedUp.push_back(times[1]);
    bare.push_back(times[2]);
    ratios.push_back(times[0] / times[2]);
    journalRatios.push_back(times[0] / times[1]);
    std::printf(
        "round %d: with the journal %7.1f ms, without it %7.1f ms (files looked up) and "
        "%7.1f ms (not looked up)\n",
        round + 1, times[0], times[1], times[2]);
  }
  std::printf(
      "rename 100,000 in %s, medians: with the journal %.1f ms, without it %.1f ms "
      "(files looked up), %.1f ms (not looked up)\n",
      root.constData(), Median(with), Median(lookedUp), Median(bare));
  std::printf(
      "median ratio of the journal to the run with files looked up: %.3f "
      "(goal: at most 1.05)\n",
      Median(journalRatios));
  std::printf("median ratio of the journal to the bare run: %.3f\n", Median(ratios));
  return 0;
}
