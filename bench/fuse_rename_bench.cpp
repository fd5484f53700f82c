// Times 10,000 renames through the rename service on a file system mounted through FUSE (exFAT
// through exfat-fuse unless another is named), against a bare loop of the very strategy the
// service settles on there, in the same run on an identical fresh folder of the same mount:
// for exFAT and FAT the reservation of each new name and a plain rename over it, for NTFS a hard
// link and an unlink; and the whole batch as the window runs it (its plan made, then run in order
// through the held folder, a progress call before each file) against the same bare loop. It makes
// the file system on an image under the system's temporary folder and mounts it itself, so it
// runs as root.
//   build/bench/fuse_rename_bench [rounds [exfat-fuse|fusefat|ntfs-3g]]   (5 rounds unless given)
#include "files/folder.h"
#include "files/runplan.h"
#include "tests/support/mounts.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace velloran {
namespace {

using Clock = std::chrono::steady_clock;
using testing::FileSystemKind;

constexpr int kFiles = 10000;

// What to take away when the run is interrupted (Ctrl+C): the mount, then the loop device,
// which detaches once the driver has let go of it, then the files and folders made for it.
char g_mountPoint[4096];
char g_loopDevice[256];
char g_image[4096];
char g_log[4096];
char g_work[4096];

extern "C" void TakeAwayAndStop(int) {
  umount2(g_mountPoint, MNT_DETACH);
  const int loop = g_loopDevice[0] != '\0' ? open(g_loopDevice, O_RDONLY | O_CLOEXEC) : -1;
  if (loop >= 0) {
    ioctl(loop, LOOP_CLR_FD, 0);
    close(loop);
  }
  if (g_image[0] != '\0') unlink(g_image);
  unlink(g_log);
  rmdir(g_mountPoint);
  rmdir(g_work);
  _exit(130);
}

void TakeAwayWhenInterrupted(const QByteArray& work, const testing::ScratchMount& mount) {
  const auto keep = [](char* into, size_t size, const QByteArray& text) {
    std::snprintf(into, size, "%s", text.constData());
  };
  keep(g_mountPoint, sizeof g_mountPoint, mount.path());
  keep(g_loopDevice, sizeof g_loopDevice, mount.loopDevice());
  keep(g_image, sizeof g_image, mount.image());
  keep(g_log, sizeof g_log, work + "/run.log");
  keep(g_work, sizeof g_work, work);
  std::signal(SIGINT, TakeAwayAndStop);
  std::signal(SIGTERM, TakeAwayAndStop);
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "fuse_rename_bench: %s\n", what.c_str());
  std::exit(1);
}

std::vector<QByteArray> Names(const char* pattern) {
  std::vector<QByteArray> names;
  for (int i = 0; i < kFiles; ++i)
    names.push_back(QByteArray(pattern).replace("#", QByteArray::number(i)));
  return names;
}

// Wall and CPU time of one loop, in milliseconds; driver is the CPU time the FUSE driver's
// process spent meanwhile (user and system), which other work on the machine disturbs far
// less than the wall time.
struct Timing {
  double wall = 0;
  double user = 0;
  double system = 0;
  double driver = 0;
};

// The driver's process, whose CPU time each loop notes; -1 when there is none (the kernel's own
// file systems).
pid_t g_driver = -1;

// The CPU time a process has spent so far, in milliseconds; 0 when it cannot be read.
double ProcessCpuMilliseconds(pid_t process) {
  if (process <= 0) return 0;
  std::FILE* stat = std::fopen(("/proc/" + std::to_string(process) + "/stat").c_str(), "r");
  if (stat == nullptr) return 0;
  char text[1024] = {};
  const size_t read = std::fread(text, 1, sizeof text - 1, stat);
  std::fclose(stat);
  // The fields after the name, which is in parentheses and may hold spaces: utime and stime are
  // the 12th and 13th of them.
  const char* after = std::strrchr(text, ')');
  if (read == 0 || after == nullptr) return 0;
  unsigned long long user = 0;
  unsigned long long system = 0;
  if (std::sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user,
                  &system) != 2)
    return 0;
  return static_cast<double>(user + system) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double Milliseconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

template <class Loop>
Timing Time(const QByteArray& folder, Loop loop) {
  const int fd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  syncfs(fd);  // no loop pays for what the making of its files left unwritten
  close(fd);
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  const double driverBefore = ProcessCpuMilliseconds(g_driver);
  const Clock::time_point start = Clock::now();
  loop();
  Timing timing;
  timing.wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  timing.driver = ProcessCpuMilliseconds(g_driver) - driverBefore;
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  timing.user = Milliseconds(after.ru_utime) - Milliseconds(before.ru_utime);
  timing.system = Milliseconds(after.ru_stime) - Milliseconds(before.ru_stime);
  return timing;
}

void MakeFolder(const QByteArray& path, const std::vector<QByteArray>& names) {
  if (mkdir(path.constData(), 0755) != 0) Fail("cannot create " + path.toStdString());
  const int folder = open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (const QByteArray& name : names) {
    const int fd = openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) Fail("cannot create " + name.toStdString() + ": " + std::strerror(errno));
    close(fd);
  }
  close(folder);
}

void RemoveFolder(const QByteArray& path, const std::vector<QByteArray>& names) {
  const int folder = open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (const QByteArray& name : names) unlinkat(folder, name.constData(), 0);
  close(folder);
  if (rmdir(path.constData()) != 0) Fail("a folder was left with files: " + path.toStdString());
}

// One system call (or two) per file in the strategy's order and nothing else, names made
// beforehand.
void BareLoop(RenameStrategy strategy, const QByteArray& path, const std::vector<QByteArray>& from,
              const std::vector<QByteArray>& to) {
  const int folder = open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (size_t i = 0; i < from.size(); ++i) {
    const char* a = from[i].constData();
    const char* b = to[i].constData();
    bool done = false;
    switch (strategy) {
      case RenameStrategy::NoReplaceRename:
        done = syscall(SYS_renameat2, folder, a, folder, b, RENAME_NOREPLACE) == 0;
        break;
      case RenameStrategy::LinkAndUnlink:
        done = linkat(folder, a, folder, b, 0) == 0 && unlinkat(folder, a, 0) == 0;
        break;
      case RenameStrategy::Reservation:
        done = mknodat(folder, b, S_IFREG | 0600, 0) == 0 && renameat(folder, a, folder, b) == 0;
        break;
      case RenameStrategy::Unknown:
        break;
    }
    if (!done) Fail("the bare loop failed on " + from[i].toStdString());
  }
  close(folder);
}

const char* StrategyName(RenameStrategy strategy) {
  switch (strategy) {
    case RenameStrategy::NoReplaceRename:
      return "no-replace rename";
    case RenameStrategy::LinkAndUnlink:
      return "link + unlink";
    case RenameStrategy::Reservation:
      return "reservation + rename";
    case RenameStrategy::Unknown:
      break;
  }
  return "unknown";
}

int Run(int rounds, FileSystemKind kind) {
  QTemporaryDir work(QDir::tempPath() + QStringLiteral("/velloran-bench-XXXXXX"));
  if (!work.isValid()) Fail("cannot make a temporary folder");
  const QByteArray workPath = QFile::encodeName(work.path());
  testing::ScratchMount mount(kind, workPath, 512);
  if (!mount.mounted())
    Fail(std::string("cannot mount ") + KindName(kind) + ": " + mount.whyNot().constData());
  TakeAwayWhenInterrupted(workPath, mount);
  g_driver = mount.driverProcess();
  const std::vector<QByteArray> oldNames = Names("IMG_#.JPG");
  const std::vector<QByteArray> newNames = Names("Holiday #.jpg");
  std::printf("%d renames on %s at %s, %d rounds\n", kFiles, KindName(kind),
              mount.path().constData(), rounds);
  std::fflush(stdout);

  std::vector<Timing> service;
  std::vector<Timing> bare;
  std::vector<Timing> run;
  RenameStrategy strategy = RenameStrategy::Unknown;
  // The batch as the window runs it: the plan made over the folder's limits, then run in its
  // order through the held folder, a progress call before each file.
  QHash<QByteArray, QByteArray> renames;
  for (int i = 0; i < kFiles; ++i) renames.insert(oldNames[i], newNames[i]);
  const NewNameRule rule = [&renames](const QByteArray& name, qsizetype, QByteArray& newName) {
    newName = renames.value(name);
  };
  const QList<QByteArray> selected(oldNames.cbegin(), oldNames.cend());
  for (int round = 0; round < rounds; ++round) {
    const QByteArray ours = mount.path() + "/service" + QByteArray::number(round);
    const QByteArray theirs = mount.path() + "/bare" + QByteArray::number(round);
    const QByteArray window = mount.path() + "/run" + QByteArray::number(round);
    MakeFolder(ours, oldNames);
    MakeFolder(theirs, oldNames);
    MakeFolder(window, oldNames);
    const auto serviceLoop = [&] {
      // A folder as the window holds it: it finds out the strategy on its first rename.
      const Folder folder(ours);
      for (int i = 0; i < kFiles; ++i)
        if (folder.Rename(oldNames[i], newNames[i]) != RenameResult::Renamed)
          Fail("the rename service failed on " + oldNames[i].toStdString());
      strategy = folder.Strategy();
    };
    const auto runLoop = [&] {
      const Folder folder(window);
      RenamePlan plan = RenamePlan::Make(selected, rule, LimitsOf(folder));
      plan.LeaveTakenNamesToTheDisk();
      qsizetype calls = 0;
      RunPlan(plan, folder, [&calls](qsizetype) { return ++calls > 0; });
      if (plan.RenamedCount() != kFiles) Fail("the plan's run left files as they were");
    };
    // Each goes first in turn; the service first in the first round, which settles the strategy
    // the bare loop follows.
    const auto bareLoop = [&] {
      bare.push_back(Time(theirs, [&] { BareLoop(strategy, theirs, oldNames, newNames); }));
    };
    const auto timeService = [&] { service.push_back(Time(ours, serviceLoop)); };
    const auto timeRun = [&] { run.push_back(Time(window, runLoop)); };
    switch (round % 3) {
      case 0:
        timeService();
        if (strategy == RenameStrategy::Unknown) Fail("the rename service settled on no strategy");
        bareLoop();
        timeRun();
        break;
      case 1:
        bareLoop();
        timeRun();
        timeService();
        break;
      default:
        timeRun();
        timeService();
        bareLoop();
        break;
    }
    std::printf(
        "round %d: service %.1f ms (CPU %.0f + %.0f, driver %.0f) / bare %.1f ms (CPU %.0f + "
        "%.0f, driver %.0f) / plan run %.1f ms (CPU %.0f + %.0f, driver %.0f)\n",
        round + 1, service.back().wall, service.back().user, service.back().system,
        service.back().driver, bare.back().wall, bare.back().user, bare.back().system,
        bare.back().driver, run.back().wall, run.back().user, run.back().system, run.back().driver);
    std::fflush(stdout);
    RemoveFolder(ours, newNames);
    RemoveFolder(theirs, newNames);
    RemoveFolder(window, newNames);
  }

  const auto best = [](const std::vector<Timing>& timings, double Timing::*field) {
    double value = timings.front().*field;
    for (const Timing& timing : timings) value = std::min(value, timing.*field);
    return value;
  };
  const auto worst = [](const std::vector<Timing>& timings) {
    double value = timings.front().wall;
    for (const Timing& timing : timings) value = std::max(value, timing.wall);
    return value;
  };
  // The middle of each round's ratio to its own bare loop, and the lowest and highest.
  struct Paired {
    double median;
    double low;
    double high;
  };
  // Of the wall time, or of the CPU time of both processes, the program's and the driver's.
  const auto paired = [&](const std::vector<Timing>& timings, bool cpu = false) {
    const auto of = [cpu](const Timing& timing) {
      return cpu ? timing.user + timing.system + timing.driver : timing.wall;
    };
    std::vector<double> ratios;
    for (size_t i = 0; i < timings.size(); ++i) ratios.push_back(of(timings[i]) / of(bare[i]));
    std::sort(ratios.begin(), ratios.end());
    const size_t middle = ratios.size() / 2;
    return Paired{
        ratios.size() % 2 == 1 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2,
        ratios.front(), ratios.back()};
  };

  std::printf("strategy settled on: %s\n", StrategyName(strategy));
  std::printf("%-24s %11s %11s %14s %14s %12s\n", "loop", "best", "worst", "per rename",
              "CPU u + s", "driver CPU");
  const auto line = [&](const char* label, const std::vector<Timing>& timings) {
    const double wall = best(timings, &Timing::wall);
    std::printf("%-24s %8.1f ms %8.1f ms %11.1f us %7.0f + %.0f ms %9.0f ms\n", label, wall,
                worst(timings), wall * 1000.0 / kFiles, best(timings, &Timing::user),
                best(timings, &Timing::system), best(timings, &Timing::driver));
  };
  line("rename service", service);
  line("plan run", run);
  line("bare loop, same strategy", bare);
  const Paired ofService = paired(service);
  const Paired ofRun = paired(run);
  std::printf("against the bare loop, the median of each round's ratio (lowest - highest):\n");
  std::printf(
      "  rename service %.3f (%.3f - %.3f); plan run %.3f (%.3f - %.3f); goal <= 1.10: %s\n",
      ofService.median, ofService.low, ofService.high, ofRun.median, ofRun.low, ofRun.high,
      ofRun.median <= 1.10 ? "met" : "NOT MET");
  if (g_driver > 0) {
    const Paired cpuOfService = paired(service, true);
    const Paired cpuOfRun = paired(run, true);
    std::printf(
        "the CPU time of the program and the driver together, the same way:\n"
        "  rename service %.3f (%.3f - %.3f); plan run %.3f (%.3f - %.3f)\n",
        cpuOfService.median, cpuOfService.low, cpuOfService.high, cpuOfRun.median, cpuOfRun.low,
        cpuOfRun.high);
  }
  return 0;
}

}  // namespace
}  // namespace velloran

int main(int argc, char* argv[]) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string name = argc > 2 ? argv[2] : "exfat-fuse";
  for (const velloran::testing::FileSystemKind kind : velloran::testing::AllFileSystemKinds())
    if (name == velloran::testing::KindName(kind)) return velloran::Run(rounds, kind);
  std::fprintf(stderr, "fuse_rename_bench: no file system called %s\n", name.c_str());
  return 2;
}
