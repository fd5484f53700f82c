// Times renumbering 100,000 files in place: f1.jpg ... f100000.jpg renamed to f2.jpg ...
// f100001.jpg, every file into the name of the next, which the run must take from the free end.
// The run of the plan (its order worked out, then every rename through the held folder) is set
// against a bare no-replace rename loop over an identical fresh folder in the same safe order,
// the two taking turns at going first. Then the same for 100,000 files in one cycle (f100000.jpg
// becomes f1.jpg), and the time to work out the order of 100,000 files on its own, and that of
// the preview's marks of the shift.
//   build/bench/shift_bench [rounds]     (5 rounds unless given)
#include "bench/benchfolder.h"
#include "files/runplan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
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

QByteArray Name(int number) { return "f" + QByteArray::number(number) + ".jpg"; }

// f1.jpg ... f100000.jpg, in the order of their numbers.
QList<QByteArray> OldNames() {
  QList<QByteArray> names;
  names.reserve(kFiles);
  for (int i = 1; i <= kFiles; ++i) names << Name(i);
  return names;
}

// The process's CPU time so far, in milliseconds: in its own code and in the kernel.
struct CpuTime {
  double user;
  double system;
};

CpuTime CpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto milliseconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
  };
  return {milliseconds(usage.ru_utime), milliseconds(usage.ru_stime)};
}

using Round = std::map<std::string, double>;

// Times work under step, its CPU time beside it.
template <class Work>
void Time(Round& times, const std::string& step, Work&& work) {
  const CpuTime cpu = CpuMilliseconds();
  const Clock::time_point start = Clock::now();
  work();
  times[step] = MillisecondsBetween(start, Clock::now());
  const CpuTime end = CpuMilliseconds();
  times[step + " user"] = end.user - cpu.user;
  times[step + " system"] = end.system - cpu.system;
}

// One no-replace rename per step and nothing else, names made beforehand.
void BareLoop(const QByteArray& path, const std::vector<std::pair<QByteArray, QByteArray>>& steps,
              Round& times, const std::string& step) {
  const int folder = open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  Time(times, step, [&] {
    for (const auto& [from, to] : steps)
      if (syscall(SYS_renameat2, folder, from.constData(), folder, to.constData(),
                  RENAME_NOREPLACE) != 0)
        Fail("bare renameat2 failed on " + from.toStdString());
  });
  close(folder);
}

// The plan's run as the program runs it: made by the dialog, the names the folder's entries
// decided left to the disk, then ordered and carried out through the held folder.
void PlanRunLoop(const QByteArray& path, RenamePlan plan, Round& times, const std::string& step) {
  const Folder folder(path);
  if (!folder.isOpen()) Fail("cannot hold " + path.toStdString());
  Time(times, step, [&] {
    plan.LeaveTakenNamesToTheDisk();
    RunPlan(plan, folder);
  });
  if (plan.RenamedCount() != kFiles) Fail("the run did not rename every file");
}

Round RunRound(const QByteArray& root, bool bareFirst) {
  Round times;
  const QList<QByteArray> oldNames = OldNames();
  const QByteArray planFolder = root + "/plan";
  const QByteArray bareFolder = root + "/bare";

  // The shift: f1 -> f2 ... f100000 -> f100001, from the free end in the bare loop.
  const NewNameRule shift = NumberingRule("f", 2, false);
  std::vector<std::pair<QByteArray, QByteArray>> shiftSteps;
  for (int i = kFiles; i >= 1; --i) shiftSteps.emplace_back(Name(i), Name(i + 1));
  MakeFolder(planFolder, oldNames);
  MakeFolder(bareFolder, oldNames);
  {
    const Folder held(planFolder);
    Time(times, "marks", [&] {
      const RenamePlan marks = RenamePlan::Make(oldNames, shift, SnapshotOf(held));
      if (marks.RenamedCount() != kFiles) Fail("the preview marks a file of the shift");
    });
  }
  const RenamePlan shiftPlan = RenamePlan::Make(oldNames, shift, LimitsOf(Folder(planFolder)));
  Time(times, "order", [&] {
    if (shiftPlan.Order(false).size() != size_t{kFiles}) Fail("the order misses files");
  });
  if (bareFirst) BareLoop(bareFolder, shiftSteps, times, "shift bare");
  PlanRunLoop(planFolder, shiftPlan, times, "shift");
  if (!bareFirst) BareLoop(bareFolder, shiftSteps, times, "shift bare");
  if (!QFile::exists(QFile::decodeName(planFolder + "/f100001.jpg")) ||
      QFile::exists(QFile::decodeName(planFolder + "/f1.jpg")))
    Fail("the shift did not shift every file");
  RemoveFolder(planFolder);
  RemoveFolder(bareFolder);

  // The cycle: f1 -> f2 ... f100000 -> f1, through one temporary name.
  const NewNameRule ring = [](const QByteArray&, qsizetype index, QByteArray& newName) {
    newName = Name(index + 1 == kFiles ? 1 : static_cast<int>(index) + 2);
  };
  std::vector<std::pair<QByteArray, QByteArray>> ringSteps;
  ringSteps.emplace_back(Name(1), "f1.jpg.aside");
  for (int i = kFiles; i >= 2; --i) ringSteps.emplace_back(Name(i), Name(i == kFiles ? 1 : i + 1));
  ringSteps.emplace_back("f1.jpg.aside", Name(2));
  MakeFolder(planFolder, oldNames);
  MakeFolder(bareFolder, oldNames);
  const RenamePlan ringPlan = RenamePlan::Make(oldNames, ring, LimitsOf(Folder(planFolder)));
  if (bareFirst) BareLoop(bareFolder, ringSteps, times, "cycle bare");
  PlanRunLoop(planFolder, ringPlan, times, "cycle");
  if (!bareFirst) BareLoop(bareFolder, ringSteps, times, "cycle bare");
  RemoveFolder(planFolder);
  RemoveFolder(bareFolder);
  return times;
}

struct Line {
  const char* label;
  const char* step;
  const char* baseline;  // a step of the same rounds, or nullptr
  enum Goal { Ratio, Under, None } goal;
  double limit;
};

void Report(const std::vector<Round>& rounds) {
  const auto best = [&](const char* step) {
    double value = rounds.front().at(step);
    for (const Round& round : rounds) value = std::min(value, round.at(step));
    return value;
  };
  const auto worst = [&](const char* step) {
    double value = rounds.front().at(step);
    for (const Round& round : rounds) value = std::max(value, round.at(step));
    return value;
  };
  // Each round's time over its own baseline, the middle one: a round that other work on the
  // machine slowed down moves it less than it moves the best of each column.
  const auto pairedRatio = [&](const char* step, const char* baseline) {
    std::vector<double> ratios;
    for (const Round& round : rounds) ratios.push_back(round.at(step) / round.at(baseline));
    std::sort(ratios.begin(), ratios.end());
    const size_t middle = ratios.size() / 2;
    return ratios.size() % 2 == 1 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
  };
  const Line lines[] = {
      {"renumber 100,000 in place", "shift", "shift bare", Line::Ratio, 1.1},
      {"  its CPU time, user", "shift user", "shift bare user", Line::None, 0},
      {"  its CPU time, system", "shift system", "shift bare system", Line::None, 0},
      {"order of 100,000", "order", nullptr, Line::Under, 100},
      {"  its CPU time, user", "order user", nullptr, Line::None, 0},
      {"marks of the shift", "marks", nullptr, Line::None, 0},
      {"100,000 in one cycle", "cycle", "cycle bare", Line::None, 0},
      {"  its CPU time, user", "cycle user", "cycle bare user", Line::None, 0},
      {"  its CPU time, system", "cycle system", "cycle bare system", Line::None, 0},
  };
  std::printf("%-28s %11s %11s %11s %7s %7s  %s\n", "step", "best", "worst", "baseline", "ratio",
              "paired", "goal");
  for (const Line& line : lines) {
    const double time = best(line.step);
    char baseline[32] = "-";
    char ratio[32] = "-";
    char paired[32] = "-";
    char goal[96] = "";
    bool met = false;
    if (line.baseline != nullptr) {
      const double base = best(line.baseline);
      std::snprintf(baseline, sizeof baseline, "%.1f ms", base);
      if (base >= 1) {
        std::snprintf(ratio, sizeof ratio, "%.3f", time / base);
        std::snprintf(paired, sizeof paired, "%.3f", pairedRatio(line.step, line.baseline));
      }
      if (line.goal == Line::Ratio) {
        met = pairedRatio(line.step, line.baseline) <= line.limit;
        std::snprintf(goal, sizeof goal, "<= %.2f x %s", line.limit, line.baseline);
      }
    } else if (line.goal == Line::Under) {
      met = time < line.limit;
      std::snprintf(goal, sizeof goal, "< %.0f ms", line.limit);
    }
    std::printf("%-28s %8.1f ms %8.1f ms %11s %7s %7s  %s%s\n", line.label, time, worst(line.step),
                baseline, ratio, paired, goal,
                line.goal == Line::None ? "(for information)"
                : met                   ? ": met"
                                        : ": NOT MET");
  }
  std::printf(
      "best and worst of %zu rounds; ratio: best over best baseline; paired: the median of\n"
      "each round's time over its own baseline, which decides the ratio goal\n",
      rounds.size());
}

int Run(int rounds) {
  QTemporaryDir root(QDir::tempPath() + QStringLiteral("/velloran-shift-bench-XXXXXX"));
  if (!root.isValid()) Fail("cannot make a temporary folder");
  const QByteArray rootPath = QFile::encodeName(root.path());
  std::printf("%d files in %s, %d rounds\n", kFiles, rootPath.constData(), rounds);
  std::fflush(stdout);
  std::vector<Round> results;
  for (int round = 0; round < rounds; ++round) {
    const Round& times = results.emplace_back(RunRound(rootPath, round % 2 == 0));
    std::printf(
        "round %d: shift %.1f ms (CPU %.0f + %.0f) / bare %.1f ms (CPU %.0f + %.0f); "
        "order %.1f ms; cycle %.1f ms / bare %.1f ms\n",
        round + 1, times.at("shift"), times.at("shift user"), times.at("shift system"),
        times.at("shift bare"), times.at("shift bare user"), times.at("shift bare system"),
        times.at("order"), times.at("cycle"), times.at("cycle bare"));
    std::fflush(stdout);
  }
  Report(results);
  return 0;
}

}  // namespace
}  // namespace velloran

int main(int argc, char* argv[]) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  return velloran::Run(rounds);
}
