// Times what the journal adds to renaming 100,000 files: the same batch (every file renamed by
// number) run through the held folder as the window runs it, once recorded in the journal (each
// file looked up, the batch written and synced before the first rename, how far it has come
// every 256 files, its end) and once without, on identical fresh folders, the two taking turns
// at going first. It prints each round, then the medians and the median of each round's ratio.
//   build/bench/journal_bench [rounds] [folder]   (5 rounds in /dev/shm unless given)
// The journal is written in the same folder as the files, so on the same file system.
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

using Clock = std::chrono::steady_clock;

constexpr int kFiles = 100000;

double MillisecondsBetween(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "journal_bench: %s\n", what.c_str());
  std::exit(1);
}

QList<QByteArray> OldNames() {
  QList<QByteArray> names;
  names.reserve(kFiles);
  for (int i = 1; i <= kFiles; ++i) names << "photo_" + QByteArray::number(i) + ".jpg";
  return names;
}

void MakeFolder(const QByteArray& path, const QList<QByteArray>& names) {
  if (mkdir(path.constData(), 0755) != 0) Fail("cannot create " + path.toStdString());
  const int folder = open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (const QByteArray& name : names) {
    const int fd = openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) Fail("cannot create " + name.toStdString());
    close(fd);
  }
  syncfs(folder);
  close(folder);
}

void RemoveFolder(const QByteArray& path) { QDir(QFile::decodeName(path)).removeRecursively(); }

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

// One run of the batch in a fresh folder, with the journal or without; its milliseconds.
double TimeRun(const QByteArray& root, const QList<QByteArray>& names, bool recorded, int round) {
  const QByteArray path = root + "/journal_bench_" + QByteArray::number(getpid()) + "_" +
                          QByteArray::number(round) + (recorded ? "_with" : "_without");
  MakeFolder(path, names);
  const QByteArray journalPath = path + ".journal";
  double milliseconds = 0;
  {
    Journal journal(journalPath);
    const Clock::time_point start = Clock::now();
    const Folder folder(path);
    RenamePlan plan = PlanOf(names, folder);
    if (recorded)
      RunRecorded(plan, folder, path, journal, [](qsizetype) { return true; });
    else
      RunPlan(plan, folder, [](qsizetype) { return true; });
    milliseconds = MillisecondsBetween(start, Clock::now());
    if (plan.RenamedCount() != kFiles) Fail("not every file was renamed");
  }
  RemoveFolder(path);
  unlink(journalPath.constData());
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
  std::vector<double> without;
  std::vector<double> ratios;
  for (int round = 0; round < rounds; ++round) {
    // Taking turns at going first.
    double recorded = 0;
    double bare = 0;
    if (round % 2 == 0) {
      recorded = TimeRun(root, names, true, round);
      bare = TimeRun(root, names, false, round);
    } else {
      bare = TimeRun(root, names, false, round);
      recorded = TimeRun(root, names, true, round);
    }
    with.push_back(recorded);
    without.push_back(bare);
    ratios.push_back(recorded / bare);
    std::printf("round %d: with the journal %8.1f ms, without %8.1f ms, ratio %.3f\n", round + 1,
                recorded, bare, recorded / bare);
  }
  std::printf(
      "rename 100,000 in %s: with the journal %.1f ms, without %.1f ms (medians); "
      "median ratio %.3f (goal: at most 1.05)\n",
      root.constData(), Median(with), Median(without), Median(ratios));
  return 0;
}
