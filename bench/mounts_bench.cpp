// The main window against the system's mounts: its start and its drive box's popup with 20
// mounts against 2,000 (a container host has that many), and with a hung mount on the system
// against the same mount answering (an exFAT image through exfat-fuse whose driver is stopped,
// SIGSTOP); and how soon "Cancel", the close box and a termination signal are answered while a
// run's file call hangs on that disk. Everything is mounted in a mount namespace of the bench's
// own, so no other program on the machine sees a mount of it, hung or not; it runs as root.
//   build/bench/mounts_bench [rounds]   (5 unless given)
// Each line gives the median of the rounds with the fastest and the slowest; the conditions
// compared take turns at going first.
#include "app/Unit1.h"
#include "dialogs/progress.h"
#include "files/mounttable.h"
#include "tests/support/mounts.h"
#include "widgets/drivebox.h"
#include "widgets/filelist.h"
#include "widgets/termination.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velloran {
namespace {

using Clock = std::chrono::steady_clock;
using testing::DriverPause;
using testing::FileSystemKind;
using testing::ScratchMount;

constexpr int kBigTable = 2000;
constexpr int kSmallTable = 20;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "mounts_bench: %s\n", what.c_str());
  std::exit(1);
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Every round's time of each line, in milliseconds.
std::map<std::string, std::vector<double>> g_times;

void Print(const std::string& line, const char* goal = "") {
  std::vector<double> times = g_times[line];
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  const size_t n = times.size();
  const double median = n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
  std::printf("%-46s median %8.2f ms  (min %8.2f, max %8.2f)%s\n", line.c_str(), median,
              times.front(), times.back(), goal);
}

double Median(const std::string& line) {
  std::vector<double> times = g_times[line];
  std::sort(times.begin(), times.end());
  const size_t n = times.size();
  return n == 0 ? 0 : n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

// Notes the first paint of a widget.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(std::function<bool(const QObject*)> matches) : matches_(std::move(matches)) {
    qApp->installEventFilter(this);
  }
  ~PaintWatch() override { qApp->removeEventFilter(this); }
  void wait(const char* what) {
    const Clock::time_point limit = Clock::now() + std::chrono::seconds(30);
    while (!painted_) {
      if (Clock::now() > limit) Fail(std::string("no paint seen for ") + what);
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && matches_(watched)) painted_ = true;
    return false;
  }

 private:
  std::function<bool(const QObject*)> matches_;
  bool painted_ = false;
};

struct Bench {
  QTemporaryDir work;
  QByteArray startFolder;
  QByteArray settings;
};

// Constructs and shows the main window; the time until its file list is painted.
double StartWindow(const Bench& bench, const QByteArray& folder, std::unique_ptr<TForm1>& form) {
  PaintWatch listPainted([](const QObject* watched) {
    const auto* list = qobject_cast<const QAbstractScrollArea*>(watched->parent());
    return list != nullptr && list->viewport() == watched && list->objectName() == "files";
  });
  const Clock::time_point start = Clock::now();
  form = std::make_unique<TForm1>(bench.settings, VersionInfo::FromText("ProductName=Velloran\n"),
                                  folder);
  form->show();
  listPainted.wait("the file list");
  return MillisecondsSince(start);
}

// Pops the drive box up; the time until its lines are painted.
double PopUp(TForm1& form) {
  auto* drives = form.findChild<DriveBox*>(QStringLiteral("drives"));
  if (drives == nullptr) Fail("no drive box");
  PaintWatch linesPainted(
      [view = drives->view()](const QObject* watched) { return watched == view->viewport(); });
  const Clock::time_point start = Clock::now();
  drives->showPopup();
  linesPainted.wait("the drive box's lines");
  const double time = MillisecondsSince(start);
  drives->hidePopup();
  QCoreApplication::processEvents();
  return time;
}

// Tmpfs mounts added to the table until it has a number of lines, and taken away again.
class ExtraMounts {
 public:
  explicit ExtraMounts(QByteArray folder) : folder_(std::move(folder)) {
    if (mkdir(folder_.constData(), 0755) != 0) Fail("cannot make the folder of the extra mounts");
  }
  ~ExtraMounts() { setTableSize(0); }
  void setTableSize(int lines) {
    const int others = static_cast<int>(ParseMountInfo(ReadMountTable()).size()) -
                       static_cast<int>(mounted_.size());
    const int wanted = std::max(0, lines - others);
    while (static_cast<int>(mounted_.size()) > wanted) {
      umount2(mounted_.back().constData(), MNT_DETACH);
      mounted_.pop_back();
    }
    while (static_cast<int>(mounted_.size()) < wanted) {
      const QByteArray point = folder_ + '/' + QByteArray::number(mounted_.size());
      mkdir(point.constData(), 0755);
      if (mount("bench", point.constData(), "tmpfs", 0, "size=1m") != 0)
        Fail("cannot mount tmpfs number " + std::to_string(mounted_.size()));
      mounted_.push_back(point);
    }
  }

 private:
  QByteArray folder_;
  std::vector<QByteArray> mounted_;
};

void TimeTheTableSizes(const Bench& bench, int rounds) {
  ExtraMounts extra(QFile::encodeName(bench.work.path()) + "/mounts");
  const int small = std::max<int>(kSmallTable, ParseMountInfo(ReadMountTable()).size());
  // The same text the kernel gives, 2,000 lines of it, for the parse on its own and the drive
  // box fed with it.
  QByteArray synthetic;
  for (int i = 0; i < kBigTable; ++i)
    synthetic += QByteArray::number(100 + i) + " 1 0:" + QByteArray::number(50 + i) +
                 " / /srv/volumes/volume-" + QByteArray::number(i) +
                 " rw,relatime shared:" + QByteArray::number(i) + " - ext4 /dev/vdb" +
                 QByteArray::number(i) + " rw\n";
  for (int round = 0; round < rounds; ++round) {
    std::vector<int> sizes{small, kBigTable};
    if (round % 2 == 1) std::reverse(sizes.begin(), sizes.end());
    for (int size : sizes) {
      extra.setTableSize(size);
      const std::string label = std::to_string(size == small ? kSmallTable : kBigTable);
      std::unique_ptr<TForm1> form;
      g_times["start, " + label + " mounts"].push_back(StartWindow(bench, bench.startFolder, form));
      g_times["drive box popup, " + label + " mounts"].push_back(PopUp(*form));
      auto* drives = form->findChild<DriveBox*>(QStringLiteral("drives"));
      Clock::time_point start = Clock::now();
      drives->refreshVolumes();
      g_times["drive box refresh, " + label + " mounts"].push_back(MillisecondsSince(start));
      start = Clock::now();
      const qsizetype parsed = ParseMountInfo(ReadMountTable()).size();
      g_times["mount table read and parsed, " + label + " mounts"].push_back(
          MillisecondsSince(start));
      if (parsed < size) Fail("the table has fewer lines than mounted");
    }
    Clock::time_point start = Clock::now();
    if (ParseMountInfo(synthetic).size() != kBigTable) Fail("the synthetic table parsed wrong");
    g_times["synthetic table parsed, 2000 lines"].push_back(MillisecondsSince(start));
    DriveBox box;
    start = Clock::now();
    box.setMountTableSource([&synthetic] { return synthetic; });
    g_times["drive box filled, synthetic 2000 lines"].push_back(MillisecondsSince(start));
    if (box.count() != kBigTable) Fail("the drive box does not list every synthetic volume");
  }
  std::printf("Table sizes (%d and %d lines in /proc/self/mountinfo), %d rounds:\n", kSmallTable,
              kBigTable, rounds);
  for (const char* what :
       {"start", "drive box popup", "drive box refresh", "mount table read and parsed"}) {
    Print(std::string(what) + ", 20 mounts");
    Print(std::string(what) + ", 2000 mounts");
  }
  Print("synthetic table parsed, 2000 lines");
  Print("drive box filled, synthetic 2000 lines");
  std::printf(
      "2000 mounts cost more than 20: start %+.2f ms, popup %+.2f ms (goal: each <= 100 ms)\n",
      Median("start, 2000 mounts") - Median("start, 20 mounts"),
      Median("drive box popup, 2000 mounts") - Median("drive box popup, 20 mounts"));
}

void TimeAHungMount(const Bench& bench, ScratchMount& stick, DriverPause& pause, int rounds) {
  for (int round = 0; round < rounds; ++round) {
    for (bool hung : round % 2 == 0 ? std::vector{false, true} : std::vector{true, false}) {
      if (hung) pause.Pause();
      const std::string label = hung ? "one mount hung" : "every mount answering";
      std::unique_ptr<TForm1> form;
      g_times["start, " + label].push_back(StartWindow(bench, bench.startFolder, form));
      g_times["drive box popup, " + label].push_back(PopUp(*form));
      auto* drives = form->findChild<DriveBox*>(QStringLiteral("drives"));
      if (!drives->MountPoints().contains(stick.path())) Fail("the stick is not listed");
      form.reset();
      pause.Resume();
    }
  }
  std::printf("\nA hung mount elsewhere (exfat-fuse, driver stopped), %d rounds:\n", rounds);
  for (const char* what : {"start", "drive box popup"}) {
    Print(std::string(what) + ", every mount answering");
    Print(std::string(what) + ", one mount hung");
  }
}

// True while the thread waits in the kernel for a FUSE driver's answer.
bool WaitsForTheDriver(pid_t thread) {
  QFile wchan(QStringLiteral("/proc/self/task/%1/wchan").arg(thread));
  return thread != 0 && wchan.open(QIODevice::ReadOnly) &&
         wchan.readAll().contains("request_wait_answer");
}

// Runs until the modal window of the given class is up, then hands it over; gives up after
// thirty seconds.
void WhenModalWindow(const char* objectName, std::function<void(QWidget*)> handle) {
  auto check = std::make_shared<std::function<void()>>();
  const Clock::time_point limit = Clock::now() + std::chrono::seconds(30);
  *check = [objectName, handle, check, limit] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->isVisible() && modal->objectName() == objectName) {
      handle(modal);
      *check = nullptr;
      return;
    }
    if (Clock::now() < limit) QTimer::singleShot(1, *check);
  };
  QTimer::singleShot(0, *check);
}

// A rename of 20 files on the stick; before the seventh the driver is stopped, and once the
// run's thread waits for it, answer asks the window to do something. The time until the window
// answered (its "Cancel" disabled, or the window gone) is the line's; the driver goes on then.
void TimeAnAnswer(const Bench& bench, const QByteArray& folder, DriverPause& pause,
                  const std::string& line, bool windowGoneAnswers,
                  const std::function<void(TForm1&, Clock::time_point*)>& answer) {
  // Fresh files, each round.
  const QByteArray command = "rm -f '" + folder + "'/* && cd '" + folder +
                             "' && for i in $(seq 10 29); do : > f$i.txt; done";
  if (std::system(command.constData()) != 0) Fail("cannot make the run's files");
  std::unique_ptr<TForm1> form;
  StartWindow(bench, folder, form);
  CloseOnTerminationSignal(form.get());
  form->fileList().SelectAll();
  struct Shared {
    std::atomic<qint64> clock = 0;
    std::atomic<pid_t> thread = 0;
    std::atomic<bool> pastTheHang = false;
  };
  auto shared = std::make_shared<Shared>();
  Clock::time_point asked;
  Clock::time_point answered;
  bool answeredSeen = false;
  form->setRunHooks({[shared, &pause, &form, &asked, &answer](qsizetype done) {
                       shared->clock += 100;
                       if (done == 7) shared->pastTheHang = true;
                       if (done != 6) return;
                       shared->thread = static_cast<pid_t>(syscall(SYS_gettid));
                       pause.Pause();
                       QMetaObject::invokeMethod(
                           form.get(),
                           [shared, &form, &asked, &answer] {
                             while (!WaitsForTheDriver(shared->thread)) QThread::usleep(200);
                             answer(*form, &asked);
                           },
                           Qt::QueuedConnection);
                     },
                     [shared] { return shared->clock.load(); }});
  // The window's going, or the disabled "Cancel", is the answer; the disk answers again then.
  struct Watch : QObject {
    Clock::time_point* answered;
    bool* seen;
    DriverPause* pause;
    bool windowGoneAnswers;
    bool eventFilter(QObject* watched, QEvent* event) override {
      const bool cancelDisabled = event->type() == QEvent::EnabledChange &&
                                  watched->objectName() == "btncancel" &&
                                  !static_cast<QWidget*>(watched)->isEnabled();
      const bool windowGone = event->type() == QEvent::Hide && watched->objectName() == "TForm1";
      if (!*seen && (windowGoneAnswers ? windowGone : cancelDisabled)) {
        *answered = Clock::now();
        *seen = true;
        pause->Resume();
      }
      return false;
    }
  } watch;
  watch.answered = &answered;
  watch.seen = &answeredSeen;
  watch.pause = &pause;
  watch.windowGoneAnswers = windowGoneAnswers;
  qApp->installEventFilter(&watch);
  WhenModalWindow("Trenamefrm", [](QWidget* dialog) {
    dialog->findChild<QLineEdit*>(QStringLiteral("edname"))->setText(QStringLiteral("n"));
    dialog->findChild<QPushButton*>(QStringLiteral("btnrename"))->click();
  });
  WhenModalWindow("Terrorfrm", [](QWidget* report) { report->close(); });
  form->btnrenameClick();
  qApp->removeEventFilter(&watch);
  if (!answeredSeen) Fail("no answer seen for " + line);
  g_times[line].push_back(std::chrono::duration<double, std::milli>(answered - asked).count());
  pause.Resume();
  const Clock::time_point limit = Clock::now() + std::chrono::seconds(30);
  while (!shared->pastTheHang && Clock::now() < limit) QCoreApplication::processEvents();
  form.reset();
}

void TimeTheAnswers(const Bench& bench, ScratchMount& stick, DriverPause& pause, int rounds) {
  const QByteArray folder = stick.path() + "/run";
  if (mkdir(folder.constData(), 0755) != 0) Fail("cannot make the run's folder on the stick");
  for (int round = 0; round < rounds; ++round) {
    TimeAnAnswer(bench, folder, pause, "\"Cancel\" answered (button disabled)", false,
                 [](TForm1& form, Clock::time_point* asked) {
                   auto* window = form.findChild<Tprogressfrm*>();
                   auto* cancel = window->findChild<QPushButton*>(QStringLiteral("btncancel"));
                   *asked = Clock::now();
                   // Clicked as a user does: through the event queue.
                   QMetaObject::invokeMethod(cancel, &QPushButton::click, Qt::QueuedConnection);
                 });
    TimeAnAnswer(bench, folder, pause, "close box: window gone", true,
                 [](TForm1& form, Clock::time_point* asked) {
                   *asked = Clock::now();
                   QMetaObject::invokeMethod(&form, &QWidget::close, Qt::QueuedConnection);
                 });
    TimeAnAnswer(bench, folder, pause, "SIGTERM: window gone", true,
                 [](TForm1&, Clock::time_point* asked) {
                   *asked = Clock::now();
                   std::raise(SIGTERM);
                 });
  }
  std::printf("\nAnswers while a run's file call hangs (driver stopped), %d rounds:\n", rounds);
  Print("\"Cancel\" answered (button disabled)", "  (goal: < 1000 ms)");
  Print("close box: window gone", "  (goal: < 1000 ms)");
  Print("SIGTERM: window gone", "  (goal: < 1000 ms)");
}

}  // namespace
}  // namespace velloran

int main(int argc, char* argv[]) {
  using namespace velloran;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  if (geteuid() != 0) {
    std::fprintf(stderr, "mounts_bench mounts file systems of its own: run it as root\n");
    return 77;
  }
  // While the program still has one thread: mounts of its own, seen by no other program.
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    Fail("cannot make a mount namespace of the bench's own");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  QApplication::setFont(font);

  Bench bench;
  if (!bench.work.isValid()) Fail("no temporary folder");
  const QByteArray work = QFile::encodeName(bench.work.path());
  bench.startFolder = work + "/start";
  bench.settings = work + "/velloran.ini";
  if (mkdir(bench.startFolder.constData(), 0755) != 0) Fail("cannot make the start folder");
  for (int i = 0; i < 20; ++i) {
    const QByteArray file = bench.startFolder + "/photo " + QByteArray::number(i) + ".jpg";
    const int fd = open(file.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) close(fd);
  }

  TimeTheTableSizes(bench, rounds);
  {
    if (mkdir((work + "/stick").constData(), 0755) != 0) Fail("cannot make the stick's folder");
    ScratchMount stick(FileSystemKind::ExfatFuse, work + "/stick");
    if (!stick.mounted()) Fail("cannot mount exfat-fuse: " + stick.whyNot().toStdString());
    DriverPause pause(stick.driverProcess(), 120000);
    TimeAHungMount(bench, stick, pause, rounds);
    TimeTheAnswers(bench, stick, pause, rounds);
  }
  return 0;
}
