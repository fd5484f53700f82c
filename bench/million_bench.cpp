// Times the main window on a folder of 1,000,000 empty files (f0000000.txt ...): opening it, the
// rename dialog's "Preview" and the keys typed with the preview shown (how soon each key is
// answered, how soon the grid shows the plan of the fields as they stand), renaming every file by
// number, "Undo Last Rename" and deleting them all, the last three against bare system-call loops
// over an identical folder in the same order, the two taking turns at going first. The memory is
// the process's peak resident size over each step (the peak is reset as a step begins; for the
// rename, once its dialog is gone). The real
// main window and dialogs are driven as a user drives them, offscreen.
//   build/bench/million_bench [rounds [files]]     (3 rounds of 1,000,000 files unless given)
#include "app/Unit1.h"
#include "dialogs/preview.h"
#include "widgets/filelist.h"
#include "widgets/messages.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsBetween(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "million_bench: %s\n", what.c_str());
  std::exit(1);
}

// The moment the window takes hold of its folder again after a run: its re-read begins only once
// every file of the run is done, so that moment ends the run. The window opens the folder at the
// click too (the run holds it only for its own length), so the last opening counts.
const char* g_watchedFolder = nullptr;
bool g_reopened = false;
Clock::time_point g_reopenedAt;

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  static const auto real =
      reinterpret_cast<int (*)(const char*, int, ...)>(dlsym(RTLD_NEXT, "open"));
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
  }
  if (g_watchedFolder != nullptr && (flags & O_PATH) != 0 &&
      std::strcmp(path, g_watchedFolder) == 0) {
    g_reopened = true;
    g_reopenedAt = Clock::now();
  }
  return real(path, flags, mode);
}

namespace velloran {
namespace {

int g_files = 1000000;

void OldName(char* name, size_t size, int i) { std::snprintf(name, size, "f%07d.txt", i); }
// What "Simple Rename by Name and Number" makes of the i-th file with its defaults.
void NewName(char* name, size_t size, int i) { std::snprintf(name, size, "%d.txt", i + 1); }
using NameOf = void (*)(char*, size_t, int);

// Names are made as they are needed: the window's process holds none of its own, so its peak
// memory is the window's.
void MakeFolder(const QByteArray& path) {
  if (mkdir(path.constData(), 0755) != 0) Fail("cannot create " + path.toStdString());
  const int folder = open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  char name[32];
  for (int i = 0; i < g_files; ++i) {
    OldName(name, sizeof name, i);
    const int fd = openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) Fail(std::string("cannot create ") + name);
    close(fd);
  }
  syncfs(folder);
  close(folder);
}

// A bare loop in a child process of its own, so that its names, made before it is timed, weigh
// nothing on the window's memory: one system call per file (a no-replace rename from fromName to
// toName, or an unlink where there is no toName), from the first file or from the last. Returns
// the loop's time.
double InChild(const QByteArray& path, NameOf fromName, NameOf toName, bool backwards) {
  int channel[2];
  if (pipe(channel) != 0) Fail("no pipe");
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    std::vector<std::array<char, 24>> from(static_cast<size_t>(g_files));
    std::vector<std::array<char, 24>> to(toName != nullptr ? static_cast<size_t>(g_files) : 0);
    for (int i = 0; i < g_files; ++i) {
      fromName(from[static_cast<size_t>(i)].data(), 24, i);
      if (toName != nullptr) toName(to[static_cast<size_t>(i)].data(), 24, i);
    }
    const int folder = open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    syncfs(folder);
    const Clock::time_point start = Clock::now();
    for (int k = 0; k < g_files; ++k) {
      const auto i = static_cast<size_t>(backwards ? g_files - 1 - k : k);
      const int result = toName != nullptr
                             ? static_cast<int>(syscall(SYS_renameat2, folder, from[i].data(),
                                                        folder, to[i].data(), RENAME_NOREPLACE))
                             : unlinkat(folder, from[i].data(), 0);
      if (result != 0) _exit(1);
    }
    const double time = MillisecondsBetween(start, Clock::now());
    _exit(write(channel[1], &time, sizeof time) == sizeof time ? 0 : 1);
  }
  close(channel[1]);
  double time = 0;
  const bool read = ::read(channel[0], &time, sizeof time) == sizeof time;
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("a bare loop failed");
  return time;
}

// The peak resident size: reset to the present size as a step begins, read as it ends.
void ResetPeak() {
  const int fd = open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
  if (fd < 0 || write(fd, "5", 1) != 1) Fail("cannot reset the peak memory");
  close(fd);
}

double StatusMegabytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
  Fail(std::string("no ") + field);
}
double PeakMegabytes() { return StatusMegabytes("VmHWM:"); }

using Round = std::map<std::string, double>;

// Notes the paints of one widget.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* widget) : widget_(widget) { qApp->installEventFilter(this); }
  ~PaintWatch() override { qApp->removeEventFilter(this); }
  // Runs the event loop until the widget has been painted since the last wait, and until
  // also() holds.
  void wait(const char* what, const std::function<bool()>& also = {}) {
    const Clock::time_point limit = Clock::now() + std::chrono::seconds(120);
    // Sleeps until an event comes, so that the wait takes no core from the work it waits for;
    // the timer wakes it to look at the time.
    QTimer wake;
    wake.start(50);
    while (!painted_ || (also && !also())) {
      if (Clock::now() > limit) Fail(std::string("no paint seen for ") + what);
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    painted_ = false;
  }
  // Forgets the paints so far: the next wait waits for a new one.
  void forget() { painted_ = false; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched == widget_) painted_ = true;
    return false;
  }

 private:
  QWidget* widget_;
  bool painted_ = false;
};

template <class T>
T* Find(QObject* parent, const char* name) {
  T* found = parent->findChild<T*>(QString::fromLatin1(name));
  if (found == nullptr) Fail(std::string("no widget named ") + name);
  return found;
}

// Calls handle(modal) once a modal window other than except is up.
void WhenModal(std::function<void(QWidget*)> handle, QWidget* except) {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [handle = std::move(handle), except, poll]() mutable {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != except && modal->isVisible()) {
      auto done = std::move(handle);
      QTimer::singleShot(0, [poll] { *poll = nullptr; });
      done(modal);
      return;
    }
    QTimer::singleShot(1, *poll);
  };
  QTimer::singleShot(0, *poll);
}

const QByteArray kRecord = "ProductName=Velloran\nFileVersion=1.0.0.6\n";

// Times one key typed into the base name with the preview shown: until the key is answered (the
// grid painted again, marked as updating), and until the grid shows the plan that follows.
void TypeKey(PreviewDialog& dialog, PaintWatch& grid, Qt::Key key, double& answered,
             double& follows) {
  QCoreApplication::processEvents();
  grid.forget();
  const Clock::time_point start = Clock::now();
  QTest::keyClick(Find<QLineEdit>(&dialog, "edname"), key);
  grid.wait("the grid after a key");
  answered = MillisecondsBetween(start, Clock::now());
  if (dialog.PreviewUpdating())
    grid.wait("the grid's new plan", [&] { return !dialog.PreviewUpdating(); });
  follows = MillisecondsBetween(start, Clock::now());
}

Round RunRound(const QByteArray& root, bool bareFirst) {
  Round times;
  const QByteArray folder = root + "/files";
  const QByteArray bare = root + "/bare";
  MakeFolder(folder);
  const Clock::time_point folderMade = Clock::now();
  MakeFolder(bare);
  times["before the window MB"] = StatusMegabytes("VmRSS:");

  ResetPeak();
  Clock::time_point start = Clock::now();
  auto form =
      std::make_unique<TForm1>(root + "/velloran.ini", VersionInfo::FromText(kRecord), folder);
  FileList& files = form->fileList();
  {
    PaintWatch list(files.viewport());
    form->show();
    list.wait("the file list");
  }
  times["open"] = MillisecondsBetween(start, Clock::now());
  times["open: peak MB"] = PeakMegabytes();
  times["open: after MB"] = StatusMegabytes("VmRSS:");
  if (files.count() != g_files) Fail("the list does not show every file");
  QTest::mouseClick(Find<QPushButton>(form.get(), "btnselectall"), Qt::LeftButton);
  if (files.GetSelCount() != g_files) Fail("select all left files unselected");

  // A user's folder has been left alone a while before it is renamed; a preview's read of a
  // folder changed in the last two seconds would not tell the run its files.
  std::this_thread::sleep_until(folderMade + std::chrono::seconds(3));
  // The rename dialog: "Preview", one key, a burst of three, each taken back, then "Rename".
  const auto bareRename = [&] { times["rename bare"] = InChild(bare, OldName, NewName, false); };
  if (bareFirst) bareRename();
  WhenModal(
      [&](QWidget* modal) {
        auto* dialog = qobject_cast<PreviewDialog*>(modal);
        if (dialog == nullptr) Fail("the rename dialog did not open");
        auto* grid = Find<QTableView>(dialog, "lvpreview");
        PaintWatch gridPaints(grid->viewport());
        ResetPeak();
        Clock::time_point clicked = Clock::now();
        QTest::mouseClick(Find<QPushButton>(dialog, "btnpreview"), Qt::LeftButton);
        times["preview: click answered"] = MillisecondsBetween(clicked, Clock::now());
        gridPaints.wait("the preview", [&] {
          return !dialog->PreviewUpdating() && grid->model()->rowCount() == g_files;
        });
        times["preview: shown"] = MillisecondsBetween(clicked, Clock::now());
        TypeKey(*dialog, gridPaints, Qt::Key_X, times["key: answered"], times["key: follows"]);
        double answered = 0;
        double follows = 0;
        double worst = 0;
        for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_A, Qt::Key_B, Qt::Key_C}) {
          TypeKey(*dialog, gridPaints, key, answered, follows);
          worst = std::max(worst, answered);
        }
        // Three keys at once, each before the plan of the one before is ready.
        clicked = Clock::now();
        for (int k = 0; k < 3; ++k) {
          const Clock::time_point pressed = Clock::now();
          QTest::keyClick(Find<QLineEdit>(dialog, "edname"), Qt::Key_Backspace);
          worst = std::max(worst, MillisecondsBetween(pressed, Clock::now()));
        }
        gridPaints.wait("the grid after the burst", [&] { return !dialog->PreviewUpdating(); });
        times["keys: slowest answer"] = worst;
        times["keys: burst follows"] = MillisecondsBetween(clicked, Clock::now());
        if (dialog->preview().newName(0) != "1.txt") Fail("the preview does not show the fields");
        times["preview: peak MB"] = PeakMegabytes();
        times["preview: after MB"] = StatusMegabytes("VmRSS:");
        g_watchedFolder = folder.constData();
        g_reopened = false;
        syncfs(files.OpenListedFolder().descriptor());
        times["rename: at the click MB"] = StatusMegabytes("VmRSS:");
        // The run begins once the dialog is gone: its peak is counted from then.
        QObject::connect(dialog, &QObject::destroyed, [] { ResetPeak(); });
        start = Clock::now();
        QTest::mouseClick(Find<QPushButton>(dialog, "btnrename"), Qt::LeftButton);
      },
      form.get());
  QTest::mousePress(Find<QPushButton>(form.get(), "btnrename"), Qt::LeftButton);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) Fail("the actions menu did not open");
  QAction* item = Find<QAction>(menu, "SimpleRenamebyNameand1");
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
  PaintWatch(files.viewport()).wait("the list after the rename");
  g_watchedFolder = nullptr;
  if (!g_reopened) Fail("the folder was not re-read after the rename");
  times["rename"] = MillisecondsBetween(start, g_reopenedAt);
  times["rename: peak MB"] = PeakMegabytes();
  if (!QFile::exists(QFile::decodeName(folder) + "/1.txt") || files.count() != g_files)
    Fail("the rename did not rename every file");
  if (!bareFirst) bareRename();

  // Undo: the last renamed first, against the bare loop of the same renames in that order.
  const auto bareUndo = [&] { times["undo bare"] = InChild(bare, NewName, OldName, true); };
  if (bareFirst) bareUndo();
  g_watchedFolder = folder.constData();
  g_reopened = false;
  syncfs(files.OpenListedFolder().descriptor());
  ResetPeak();
  start = Clock::now();
  form->findChild<QAction*>(QStringLiteral("UndoLastRename1"))->trigger();
  g_watchedFolder = nullptr;
  if (!g_reopened) Fail("the folder was not re-read after the undo");
  times["undo"] = MillisecondsBetween(start, g_reopenedAt);
  times["undo: peak MB"] = PeakMegabytes();
  if (!QFile::exists(QFile::decodeName(folder) + "/f0000000.txt") || files.count() != g_files)
    Fail("the undo did not take every file back");
  if (!bareFirst) bareUndo();

  // Delete: from the last entry of the list up, as the bare loop does.
  const auto bareDelete = [&] { times["delete bare"] = InChild(bare, OldName, nullptr, true); };
  if (bareFirst) bareDelete();
  QTest::mouseClick(Find<QPushButton>(form.get(), "btnselectall"), Qt::LeftButton);
  WhenModal(
      [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr || box->windowTitle() != "Confirm") Fail("no Confirm box");
        for (QAbstractButton* button : box->buttons())
          if (button->text() == "&Yes") {
            syncfs(files.OpenListedFolder().descriptor());
            ResetPeak();
            start = Clock::now();
            button->click();
            return;
          }
        Fail("the Confirm box has no &Yes");
      },
      form.get());
  QTest::mouseClick(Find<QPushButton>(form.get(), "btndelete"), Qt::LeftButton);
  PaintWatch(files.viewport()).wait("the list after the deletion");
  times["delete"] = MillisecondsBetween(start, Clock::now());
  times["delete: peak MB"] = PeakMegabytes();
  if (files.count() != 0) Fail("the deletion left files");
  if (!bareFirst) bareDelete();

  form.reset();
  for (const QByteArray& path : {folder, bare})
    if (rmdir(path.constData()) != 0) Fail("a folder was left with files: " + path.toStdString());
  return times;
}

// The middle of the rounds' values, with the lowest and the highest.
struct Spread {
  double median;
  double low;
  double high;
};

Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return {values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2,
          values.front(), values.back()};
}

void Report(const std::vector<Round>& rounds) {
  const auto column = [&](const std::string& step) {
    std::vector<double> values;
    for (const Round& round : rounds) values.push_back(round.at(step));
    return SpreadOf(values);
  };
  const auto ratios = [&](const std::string& step, const std::string& baseline) {
    std::vector<double> values;
    for (const Round& round : rounds) values.push_back(round.at(step) / round.at(baseline));
    return SpreadOf(values);
  };
  std::printf("%-34s %10s %21s  %s\n", "step", "median", "lowest - highest", "goal");
  const auto line = [](const char* label, Spread spread, const char* unit, bool met,
                       const char* goal) {
    std::printf("%-34s %7.*f %-2s %9.*f - %-9.*f  %s: %s\n", label, unit[0] == 'x' ? 3 : 1,
                spread.median, unit, unit[0] == 'x' ? 3 : 1, spread.low, unit[0] == 'x' ? 3 : 1,
                spread.high, goal, met ? "met" : "NOT MET");
  };
  const auto time = [&](const char* label, const char* step, double limit, const char* goal) {
    const Spread spread = column(step);
    line(label, spread, "ms", spread.median < limit, goal);
  };
  const auto ratio = [&](const char* label, const char* step, const char* baseline, double limit,
                         const char* goal) {
    const Spread spread = ratios(step, baseline);
    line(label, spread, "x", spread.median <= limit, goal);
  };
  const auto memory = [&](const char* label, const char* step, double limit, const char* goal) {
    const Spread spread = column(step);
    line(label, spread, "MB", spread.median < limit, goal);
  };
  memory("the bench before the window", "before the window MB", 100, "< 100 MB");
  time("open the folder", "open", 1500, "< 1.5 s");
  memory("  peak memory", "open: peak MB", 150, "< 150 MB");
  memory("  memory once open", "open: after MB", 150, "< 150 MB");
  time("preview: the click answered", "preview: click answered", 100, "< 100 ms");
  time("preview: every row shown", "preview: shown", 1000, "< 1 s");
  time("one key: answered", "key: answered", 30, "< 30 ms");
  time("one key: its rows and marks", "key: follows", 1000, "< 1 s");
  time("any key: slowest answer", "keys: slowest answer", 30, "< 30 ms");
  time("three keys at once: their plan", "keys: burst follows", 1000, "< 1 s");
  memory("  peak memory, preview shown", "preview: peak MB", 300, "< 300 MB");
  memory("  memory, preview shown", "preview: after MB", 300, "< 300 MB");
  ratio("rename every file", "rename", "rename bare", 1.05, "<= 1.05 x bare renameat2");
  memory("  peak memory of the run", "rename: peak MB", 200, "< 200 MB");
  memory("  memory at the click, dialog open", "rename: at the click MB", 300, "< 300 MB");
  ratio("undo", "undo", "undo bare", 1.05, "<= 1.05 x bare renameat2");
  memory("  peak memory of the undo", "undo: peak MB", 200, "< 200 MB");
  ratio("delete every file", "delete", "delete bare", 1.05, "<= 1.05 x bare unlink");
  memory("  peak memory of the deletion", "delete: peak MB", 200, "< 200 MB");
  std::printf("bare loops: rename %.0f ms, undo %.0f ms, delete %.0f ms (medians)\n",
              column("rename bare").median, column("undo bare").median,
              column("delete bare").median);
  std::printf("medians of %zu rounds; a ratio is each round's time over its own bare loop\n",
              rounds.size());
}

// The offscreen platform reports every window feature it lacks; those lines say nothing here.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QStringLiteral("This plugin does not support")) ||
      text.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set")))
    return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

int Run(int rounds) {
  QTemporaryDir root(QDir::tempPath() + QStringLiteral("/velloran-bench-XXXXXX"));
  if (!root.isValid()) Fail("cannot make a temporary folder");
  const QByteArray rootPath = QFile::encodeName(root.path());
  utsname machine{};
  uname(&machine);
  std::printf("%d files in %s, %d rounds; %u cores, %s %s\n", g_files, rootPath.constData(), rounds,
              std::thread::hardware_concurrency(), machine.sysname, machine.release);
  std::fflush(stdout);
  std::vector<Round> results;
  for (int round = 0; round < rounds; ++round) {
    const Round& times = results.emplace_back(RunRound(rootPath, round % 2 == 0));
    std::printf(
        "round %d: preview %.0f ms, key %.1f / %.0f ms, rename %.0f / bare %.0f ms, undo %.0f / "
        "bare %.0f ms, delete %.0f / bare %.0f ms; peaks: preview %.0f MB, run %.0f MB\n",
        round + 1, times.at("preview: shown"), times.at("key: answered"), times.at("key: follows"),
        times.at("rename"), times.at("rename bare"), times.at("undo"), times.at("undo bare"),
        times.at("delete"), times.at("delete bare"), times.at("preview: peak MB"),
        times.at("rename: peak MB"));
    std::fflush(stdout);
  }
  Report(results);
  return 0;
}

}  // namespace
}  // namespace velloran

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(velloran::QuietOffscreenNotes);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  if (argc > 2) velloran::g_files = std::max(1000, std::atoi(argv[2]));
  int qtArgc = 1;
  velloran::VelloranApplication application(qtArgc, argv);
  QApplication::setApplicationName(QStringLiteral("Velloran"));
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  QApplication::setFont(font);
  return velloran::Run(rounds);
}
