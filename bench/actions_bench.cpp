// Times every step of a session on a folder of 100,000 empty files (f000000.txt ... f099999.txt):
// opening it, the selection buttons, each dialog's selected count and preview, renaming all of
// them by number, the re-read that follows, and deleting them. The real main window and dialogs
// are driven as a user drives them, offscreen. The renames and the deletions are set against bare
// system-call loops over an identical fresh folder in the same run; the peak memory comes last.
//   build/bench/actions_bench [rounds]     (5 rounds unless given)
#include "app/Unit1.h"
#include "dialogs/preview.h"
#include "dialogs/progress.h"
#include "files/runplan.h"
#include "widgets/filelist.h"
#include "widgets/messages.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFiles = 100000;

double MillisecondsBetween(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "actions_bench: %s\n", what.c_str());
  std::exit(1);
}

// The moment the window starts re-reading the folder after a run: the last time it opens the
// folder's path with O_PATH (the run opens it at its start, the re-read once every rename is
// done), so that moment ends the rename step.
const char* g_watchedFolder = nullptr;
bool g_reopened = false;
Clock::time_point g_reopenedAt;
double g_reopenedCpu = 0;  // CPU milliseconds (user, system) at that moment
double g_reopenedSystemCpu = 0;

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
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    g_reopenedCpu = static_cast<double>(usage.ru_utime.tv_sec) * 1e3 +
                    static_cast<double>(usage.ru_utime.tv_usec) / 1e3;
    g_reopenedSystemCpu = static_cast<double>(usage.ru_stime.tv_sec) * 1e3 +
                          static_cast<double>(usage.ru_stime.tv_usec) / 1e3;
  }
  return real(path, flags, mode);
}

// The window's first and last unlink while its deletion is timed: the loop itself, apart from
// what comes before it and after.
bool g_countUnlinks = false;
Clock::time_point g_firstUnlink;
Clock::time_point g_lastUnlink;
int g_unlinks = 0;

// The same for the renames of a run, which reach the kernel through syscall().
bool g_countRenames = false;
Clock::time_point g_firstRename;
Clock::time_point g_lastRename;
int g_renames = 0;

extern "C" long syscall(long number, ...) {
  static const auto real = reinterpret_cast<long (*)(long, ...)>(dlsym(RTLD_NEXT, "syscall"));
  va_list arguments;
  va_start(arguments, number);
  long values[6];
  for (long& value : values) value = va_arg(arguments, long);
  va_end(arguments);
  const long result =
      real(number, values[0], values[1], values[2], values[3], values[4], values[5]);
  if (g_countRenames && number == SYS_renameat2) {
    g_lastRename = Clock::now();
    if (g_renames++ == 0) g_firstRename = g_lastRename;
  }
  return result;
}

extern "C" int unlinkat(int folder, const char* name, int flags) {
  static const auto real =
      reinterpret_cast<int (*)(int, const char*, int)>(dlsym(RTLD_NEXT, "unlinkat"));
  const int result = real(folder, name, flags);
  if (g_countUnlinks) {
    g_lastUnlink = Clock::now();
    if (g_unlinks++ == 0) g_firstUnlink = g_lastUnlink;
  }
  return result;
}

namespace velloran {
namespace {

std::string OldName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "f%06d.txt", i);
  return name;
}

// What "Simple Rename by Name and Number" makes of the i-th file with its defaults (no base
// name, counting from 1, no zeros).
std::string NumberedName(int i) { return std::to_string(i + 1) + ".txt"; }

std::vector<std::string> Names(std::string (*nameOf)(int)) {
  std::vector<std::string> names;
  names.reserve(kFiles);
  for (int i = 0; i < kFiles; ++i) names.push_back(nameOf(i));
  return names;
}

void MakeFiles(const QByteArray& path, const std::vector<std::string>& names) {
  const int folder = open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (const std::string& name : names) {
    const int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) Fail("cannot create " + name);
    close(fd);
  }
  close(folder);
}

void MakeFolder(const QByteArray& path, const std::vector<std::string>& names) {
  if (mkdir(path.constData(), 0755) != 0) Fail("cannot create " + path.toStdString());
  MakeFiles(path, names);
}

int FilesIn(const QByteArray& path) {
  return static_cast<int>(QDir(QFile::decodeName(path)).entryList(QDir::Files).size());
}

// Writes out what earlier steps left dirty, so that no timed step pays for another's writes.
void SyncFolder(const QByteArray& path) {
  const int folder = open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  syncfs(folder);
  close(folder);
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

// Stores the CPU time spent since start under step + " user" and step + " system".
void KeepCpu(std::map<std::string, double>& times, const std::string& step, CpuTime start,
             CpuTime end) {
  times[step + " user"] = end.user - start.user;
  times[step + " system"] = end.system - start.system;
}

// The baselines: one system call per file and nothing else, names made beforehand. Each keeps
// its time under step and its CPU time beside it.
// The rename loop with the undo's check, expected given: each file looked at by its name first,
// and renamed only while it is the file expected there (its inode number) and no folder.
void BareRenameLoop(const QByteArray& path, const std::vector<std::string>& from,
                    const std::vector<std::string>& to, std::map<std::string, double>& times,
                    const std::string& step, const std::vector<ino_t>* expected = nullptr) {
  SyncFolder(path);
  const int folder = open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  const CpuTime cpu = CpuMilliseconds();
  const Clock::time_point start = Clock::now();
  for (size_t i = 0; i < from.size(); ++i) {
    struct stat info {};
    if (expected != nullptr && (fstatat(folder, from[i].c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
                                S_ISDIR(info.st_mode) || info.st_ino != (*expected)[i]))
      Fail("a file to take back is not the one renamed: " + from[i]);
    if (syscall(SYS_renameat2, folder, from[i].c_str(), folder, to[i].c_str(), RENAME_NOREPLACE) !=
        0)
      Fail("bare renameat2 failed on " + from[i]);
  }
  times[step] = MillisecondsBetween(start, Clock::now());
  KeepCpu(times, step, cpu, CpuMilliseconds());
  close(folder);
}

void BareUnlinkLoop(const QByteArray& path, const std::vector<std::string>& names,
                    std::map<std::string, double>& times, const std::string& step,
                    bool checked = false) {
  SyncFolder(path);
  const int folder = open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  const CpuTime cpu = CpuMilliseconds();
  const Clock::time_point start = Clock::now();
  // Checked: each file looked at first, as a deletion that keeps folders and read-only files
  // must, then unlinked.
  for (const std::string& name : names) {
    struct stat info {};
    if (checked && (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
                    S_ISDIR(info.st_mode) || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0))
      Fail("a file to delete is not there, or not a writable file: " + name);
    if (unlinkat(folder, name.c_str(), 0) != 0) Fail("bare unlink failed on " + name);
  }
  times[step] = MillisecondsBetween(start, Clock::now());
  KeepCpu(times, step, cpu, CpuMilliseconds());
  close(folder);
}

// Notes the first paint of a widget, wherever it comes from; a widget that does not exist yet is
// recognised by its object name (or, for a list, by the name of the list around its viewport).
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* widget)
      : matches_([widget](const QObject* watched) { return watched == widget; }) {
    qApp->installEventFilter(this);
  }
  explicit PaintWatch(const QString& objectName)
      : matches_([objectName](const QObject* watched) {
          if (watched->objectName() == objectName) return true;
          const auto* list = qobject_cast<const QAbstractScrollArea*>(watched->parent());
          return list != nullptr && list->viewport() == watched && list->objectName() == objectName;
        }) {
    qApp->installEventFilter(this);
  }
  ~PaintWatch() override { qApp->removeEventFilter(this); }

  // Runs the event loop until the widget has been painted since the last wait and also() holds;
  // the paint itself is done on return.
  void wait(const char* what, const std::function<bool()>& also = {}) {
    const Clock::time_point limit = Clock::now() + std::chrono::seconds(60);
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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && matches_(watched)) painted_ = true;
    return false;
  }

 private:
  std::function<bool(const QObject*)> matches_;
  bool painted_ = false;
};

// Calls handle(dialog) once a modal window other than except is up.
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

template <class T>
T* Find(QObject* parent, const char* name) {
  T* found = parent->findChild<T*>(QString::fromLatin1(name));
  if (found == nullptr) Fail(std::string("no widget named ") + name);
  return found;
}

// The times of one round, in milliseconds.
using Round = std::map<std::string, double>;

struct Session {
  QString settingsPath;
  QByteArray emptyFolder;
  QByteArray folder;      // the window's folder
  QByteArray bareFolder;  // the identical folders of the bare loops
  QByteArray bareFolder2;
};

const QByteArray kRecord = "ProductName=Velloran\nFileVersion=1.0.0.6\n";

// Constructs and shows the main window on folder; returns the time until its file list is painted.
double OpenWindow(const Session& session, const QByteArray& folder, std::unique_ptr<TForm1>& form) {
  PaintWatch listPainted(QStringLiteral("files"));
  const Clock::time_point start = Clock::now();
  form = std::make_unique<TForm1>(QFile::encodeName(session.settingsPath),
                                  VersionInfo::FromText(kRecord), folder);
  form->show();
  listPainted.wait("the file list");
  return MillisecondsBetween(start, Clock::now());
}

// Clicks a button of the main window and waits for the file list to show the result.
double ClickAndPaint(TForm1& form, const char* button) {
  PaintWatch listPainted(form.fileList().viewport());
  const Clock::time_point start = Clock::now();
  QTest::mouseClick(Find<QPushButton>(&form, button), Qt::LeftButton);
  listPainted.wait(button);
  return MillisecondsBetween(start, Clock::now());
}

// Presses "Actions...", chooses the item and lets drive work the dialog; returns the time from
// the click on the item until the dialog shows the selected count.
double RunAction(TForm1& form, const char* item, const std::function<void(QWidget*)>& drive) {
  auto countShown = std::make_shared<PaintWatch>(QStringLiteral("lblcount"));
  Clock::time_point start;
  double count = 0;
  WhenModal(
      [&, countShown](QWidget* dialog) mutable {
        countShown->wait("the selected count");
        count = MillisecondsBetween(start, Clock::now());
        countShown.reset();
        if (Find<QLabel>(dialog, "lblcount")->text() != QString::number(kFiles))
          Fail("the dialog does not count every file as selected");
        drive(dialog);
      },
      &form);
  QTest::mousePress(Find<QPushButton>(&form, "btnrename"), Qt::LeftButton);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) Fail("the actions menu did not open");
  QAction* action = Find<QAction>(menu, item);
  start = Clock::now();
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
  countShown.reset();
  return count;
}

// Clicks "Preview" and waits for the grid to be painted with its plan.
double Preview(QWidget* dialog) {
  auto* grid = Find<QTableView>(dialog, "lvpreview");
  PaintWatch gridPainted(grid->viewport());
  const Clock::time_point start = Clock::now();
  QTest::mouseClick(Find<QPushButton>(dialog, "btnpreview"), Qt::LeftButton);
  auto* preview = qobject_cast<PreviewDialog*>(dialog);
  gridPainted.wait("the preview", [&] { return !preview->PreviewUpdating(); });
  const double time = MillisecondsBetween(start, Clock::now());
  if (grid->model()->rowCount() != kFiles) Fail("the preview does not list every file");
  return time;
}

// Types one character into a field of an open preview: the time until the key is answered (the
// grid painted again, marked as updating while its plan is worked out), and until the grid is
// painted with the plan that follows the key.
struct KeyTimes {
  double answered;
  double follows;
};

KeyTimes TypeAndPaint(QWidget* dialog, const char* field, Qt::Key key) {
  auto* grid = Find<QTableView>(dialog, "lvpreview");
  auto* preview = qobject_cast<PreviewDialog*>(dialog);
  PaintWatch gridPainted(grid->viewport());
  const Clock::time_point start = Clock::now();
  QTest::keyClick(Find<QLineEdit>(dialog, field), key);
  gridPainted.wait("the grid after a typed character");
  KeyTimes times{MillisecondsBetween(start, Clock::now()), 0};
  if (preview->PreviewUpdating())
    gridPainted.wait("the plan after a typed character",
                     [&] { return !preview->PreviewUpdating(); });
  times.follows = MillisecondsBetween(start, Clock::now());
  return times;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

Round RunRound(const Session& session, const std::vector<std::string>& oldNames,
               const std::vector<std::string>& newNames, bool bareFirst, double* peakWithPreview) {
  Round times;
  MakeFolder(session.folder, oldNames);
  const Clock::time_point folderMade = Clock::now();
  MakeFolder(session.bareFolder, oldNames);
  MakeFolder(session.bareFolder2, oldNames);

  std::unique_ptr<TForm1> form;
  times["open empty"] = OpenWindow(session, session.emptyFolder, form);
  form.reset();
  times["open"] = OpenWindow(session, session.folder, form);
  FileList& files = form->fileList();
  if (files.count() != kFiles) Fail("the file list does not show every file");

  times["select all"] = ClickAndPaint(*form, "btnselectall");
  times["invert"] = std::max(ClickAndPaint(*form, "btninvertselection"),
                             ClickAndPaint(*form, "btninvertselection"));
  if (files.GetSelCount() != kFiles) Fail("select all and invert twice left files unselected");

  // The preview's marks on their own: the folder read, then the plan of every selected file.
  {
    const Clock::time_point start = Clock::now();
    const PlanBasis basis(files.SelectedNames(), SnapshotOf(files.OpenListedFolder()));
    const Clock::time_point read = Clock::now();
    const RenamePlan plan = RenamePlan::Make(basis, NumberingRule("Trip ", 1, true));
    times["marks: read the folder"] = MillisecondsBetween(start, read);
    times["marks: plan"] = MillisecondsBetween(read, Clock::now());
    if (plan.RenamedCount() != kFiles) Fail("the plan does not rename every file");
  }

  const auto keepPeak = [peakWithPreview] {
    *peakWithPreview = std::max(*peakWithPreview, PeakMegabytes());
  };
  times["count: replace"] =
      RunAction(*form, "SearchandReplaceinSelectedFilenames1", [&](QWidget* dialog) {
        Find<QLineEdit>(dialog, "edsearchname")->setText(QStringLiteral("f0"));
        Find<QLineEdit>(dialog, "edreplacename")->setText(QStringLiteral("g"));
        times["preview: replace"] = Preview(dialog);
        keepPeak();
        QTest::mouseClick(Find<QPushButton>(dialog, "btnclose"), Qt::LeftButton);
      });
  times["count: extension"] = RunAction(*form, "RenameFileExtensions1", [&](QWidget* dialog) {
    Find<QLineEdit>(dialog, "edname")->setText(QStringLiteral(".dat"));
    times["preview: extension"] = Preview(dialog);
    keepPeak();
    QTest::mouseClick(Find<QPushButton>(dialog, "btnclose"), Qt::LeftButton);
  });

  // The bare loop and the window take turns at going first, each on its own fresh folder.
  const auto bareRename = [&] {
    BareRenameLoop(session.bareFolder, oldNames, newNames, times, "rename bare");
  };
  if (bareFirst) bareRename();
  Clock::time_point renameClicked;
  CpuTime cpuAtClick{};
  bool progressShown = false;
  // The hook runs on the run's own thread; the window is looked at on the UI thread.
  form->setRunHooks({[&](qsizetype done) {
                       if (done != kFiles - 1) return;
                       QMetaObject::invokeMethod(
                           form.get(),
                           [&] {
                             auto* window = form->findChild<Tprogressfrm*>();
                             progressShown = window != nullptr && window->isVisible();
                           },
                           Qt::BlockingQueuedConnection);
                     },
                     {}});
  // A user's folder has been left alone a while before it is renamed; a preview's read of a
  // folder changed in the last two seconds would not tell the run its files.
  std::this_thread::sleep_until(folderMade + std::chrono::seconds(3));
  g_watchedFolder = session.folder.constData();
  g_reopened = false;
  times["count: rename"] = RunAction(*form, "SimpleRenamebyNameand1", [&](QWidget* dialog) {
    times["preview: rename"] = Preview(dialog);
    keepPeak();
    // One character typed into the base name and taken out again: the grid follows both.
    const KeyTimes key = TypeAndPaint(dialog, "edname", Qt::Key_X);
    times["preview: one typed character"] = key.answered;
    times["preview: its rows and marks"] = key.follows;
    TypeAndPaint(dialog, "edname", Qt::Key_Backspace);
    SyncFolder(session.folder);
    g_countRenames = true;
    g_renames = 0;
    cpuAtClick = CpuMilliseconds();
    renameClicked = Clock::now();
    QTest::mouseClick(Find<QPushButton>(dialog, "btnrename"), Qt::LeftButton);
  });
  // No event has been handled since the re-read, so the list's next paint shows its result.
  PaintWatch(files.viewport()).wait("the list after the rename");
  const Clock::time_point listShown = Clock::now();
  g_watchedFolder = nullptr;
  if (!g_reopened) Fail("the folder was not re-read after the rename");
  form->setRunHooks({});
  times["rename"] = MillisecondsBetween(renameClicked, g_reopenedAt);
  g_countRenames = false;
  times["rename: before the loop"] = MillisecondsBetween(renameClicked, g_firstRename);
  times["rename: the loop"] = MillisecondsBetween(g_firstRename, g_lastRename);
  // A run that takes longer than half a second shows its progress window by its last file.
  if (!progressShown && times["rename"] > 600) Fail("the rename showed no progress window");
  KeepCpu(times, "rename", cpuAtClick, {g_reopenedCpu, g_reopenedSystemCpu});
  times["re-read"] = MillisecondsBetween(g_reopenedAt, listShown);
  if (!QFile::exists(QFile::decodeName(session.folder) + "/100000.txt") ||
      QFile::exists(QFile::decodeName(session.folder) + "/f000000.txt") || files.count() != kFiles)
    Fail("the rename did not rename every file");
  if (!bareFirst) bareRename();

  // "Undo Last Rename" takes every file back, the last renamed first, against the bare loop of
  // the same renames in the same order on the bare loop's folder.
  const auto bareUndo = [&] {
    std::vector<std::string> from(newNames.rbegin(), newNames.rend());
    std::vector<std::string> to(oldNames.rbegin(), oldNames.rend());
    BareRenameLoop(session.bareFolder, from, to, times, "undo bare");
    // The same undo, each file checked as the undo checks it, on the other bare folder renamed
    // as the window's was (not timed), its files' numbers taken beforehand.
    BareRenameLoop(session.bareFolder2, oldNames, newNames, times, "rename bare, second");
    std::vector<ino_t> numbers;
    for (const std::string& name : from) {
      struct stat info {};
      if (stat((session.bareFolder2 + '/' + name.c_str()).constData(), &info) != 0)
        Fail("a renamed file is not there: " + name);
      numbers.push_back(info.st_ino);
    }
    BareRenameLoop(session.bareFolder2, from, to, times, "undo bare, checked", &numbers);
  };
  if (bareFirst) bareUndo();
  {
    g_watchedFolder = session.folder.constData();
    g_reopened = false;
    SyncFolder(session.folder);
    g_countRenames = true;
    g_renames = 0;
    const CpuTime cpu = CpuMilliseconds();
    const Clock::time_point start = Clock::now();
    form->findChild<QAction*>(QStringLiteral("UndoLastRename1"))->trigger();
    g_watchedFolder = nullptr;
    g_countRenames = false;
    if (!g_reopened) Fail("the folder was not re-read after the undo");
    times["undo"] = MillisecondsBetween(start, g_reopenedAt);
    times["undo: before the loop"] = MillisecondsBetween(start, g_firstRename);
    times["undo: the loop"] = MillisecondsBetween(g_firstRename, g_lastRename);
    KeepCpu(times, "undo", cpu, {g_reopenedCpu, g_reopenedSystemCpu});
    PaintWatch(files.viewport()).wait("the list after the undo");
    if (!QFile::exists(QFile::decodeName(session.folder) + "/f000000.txt") ||
        QFile::exists(QFile::decodeName(session.folder) + "/1.txt") || files.count() != kFiles)
      Fail("the undo did not take every file back");
  }
  if (!bareFirst) bareUndo();

  // The window deletes from the last entry of its list up; the first bare loop goes the same
  // way over the same names, the second in the order the files were made.
  std::vector<std::string> listOrderFromLast;
  for (int row = files.count() - 1; row >= 0; --row)
    listOrderFromLast.push_back(files.Items(row).toStdString());
  const auto bareDelete = [&] {
    BareUnlinkLoop(session.bareFolder, listOrderFromLast, times, "delete bare");
    BareUnlinkLoop(session.bareFolder2, listOrderFromLast, times, "delete bare, checked", true);
  };
  if (bareFirst) bareDelete();
  QTest::mouseClick(Find<QPushButton>(form.get(), "btnselectall"), Qt::LeftButton);
  Clock::time_point yesClicked;
  CpuTime cpuAtYes{};
  WhenModal(
      [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr || box->windowTitle() != "Confirm") Fail("no Confirm box");
        for (QAbstractButton* button : box->buttons())
          if (button->text() == "&Yes") {
            SyncFolder(session.folder);
            cpuAtYes = CpuMilliseconds();
            yesClicked = Clock::now();
            button->click();
            return;
          }
        Fail("the Confirm box has no &Yes");
      },
      form.get());
  g_countUnlinks = true;
  g_unlinks = 0;
  QTest::mouseClick(Find<QPushButton>(form.get(), "btndelete"), Qt::LeftButton);
  PaintWatch(files.viewport()).wait("the list after the deletion");
  times["delete"] = MillisecondsBetween(yesClicked, Clock::now());
  g_countUnlinks = false;
  times["delete: before the loop"] = MillisecondsBetween(yesClicked, g_firstUnlink);
  times["delete: the loop"] = MillisecondsBetween(g_firstUnlink, g_lastUnlink);
  KeepCpu(times, "delete", cpuAtYes, CpuMilliseconds());
  if (FilesIn(session.folder) != 0 || files.count() != 0) Fail("the deletion left files");
  if (!bareFirst) bareDelete();

  // Another program makes 100,000 files in the shown folder at once: the list follows by itself,
  // in one re-read once the burst has settled.
  int rereads = 0;
  QObject::connect(&files, &FileList::changedOnDisk, [&rereads] { ++rereads; });
  MakeFiles(session.folder, oldNames);
  const Clock::time_point burstEnd = Clock::now();
  while (files.count() != kFiles) {
    if (MillisecondsBetween(burstEnd, Clock::now()) > 60000) Fail("the list did not follow");
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  const Clock::time_point followed = Clock::now();
  times["follow an outside burst"] = MillisecondsBetween(burstEnd, followed);
  times["re-reads of the burst"] = rereads;
  Round unusedCleanup;
  form.reset();
  BareUnlinkLoop(session.folder, oldNames, unusedCleanup, "cleanup");

  form.reset();
  for (const QByteArray& folder : {session.folder, session.bareFolder, session.bareFolder2})
    if (rmdir(folder.constData()) != 0)
      Fail("a folder was left with files: " + folder.toStdString());
  return times;
}

struct Line {
  const char* label;
  const char* step;
  const char* baseline;  // a step of the same rounds, or nullptr
  enum Goal { Ratio, Extra, Under, None } goal;
  double limit;
};

void Report(const std::vector<Round>& rounds, double peakWithPreview) {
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
      {"rename 100,000 by number", "rename", "rename bare", Line::Ratio, 1.05},
      {"  its CPU time, user", "rename user", "rename bare user", Line::None, 0},
      {"  its CPU time, system", "rename system", "rename bare system", Line::None, 0},
      {"  until its first rename", "rename: before the loop", nullptr, Line::None, 0},
      {"  first to last rename", "rename: the loop", "rename bare", Line::None, 0},
      {"open the folder", "open", "open empty", Line::Extra, 1000},
      {"select all", "select all", nullptr, Line::Under, 100},
      {"invert", "invert", nullptr, Line::Under, 100},
      {"selected count: rename", "count: rename", nullptr, Line::Under, 100},
      {"selected count: replace", "count: replace", nullptr, Line::Under, 100},
      {"selected count: extension", "count: extension", nullptr, Line::Under, 100},
      {"preview: rename", "preview: rename", nullptr, Line::Under, 500},
      {"preview: replace", "preview: replace", nullptr, Line::Under, 500},
      {"preview: extension", "preview: extension", nullptr, Line::Under, 500},
      {"one typed character answered", "preview: one typed character", nullptr, Line::Under, 30},
      {"  its rows and marks", "preview: its rows and marks", nullptr, Line::Under, 100},
      {"marks: read the folder and the selection", "marks: read the folder", nullptr, Line::Under,
       1000},
      {"marks: plan 100,000", "marks: plan", nullptr, Line::Under, 1000},
      {"re-read after the rename", "re-read", "open", Line::Ratio, 1.0},
      {"undo 100,000", "undo", "undo bare", Line::Ratio, 1.05},
      {"  its CPU time, user", "undo user", "undo bare user", Line::None, 0},
      {"  its CPU time, system", "undo system", "undo bare system", Line::None, 0},
      {"  until its first rename", "undo: before the loop", nullptr, Line::None, 0},
      {"  against a checked bare loop", "undo", "undo bare, checked", Line::None, 0},
      {"  first to last rename", "undo: the loop", "undo bare", Line::None, 0},
      {"delete 100,000", "delete", "delete bare", Line::Ratio, 1.05},
      {"  its CPU time, user", "delete user", "delete bare user", Line::None, 0},
      {"  its CPU time, system", "delete system", "delete bare system", Line::None, 0},
      {"  against a checked bare loop", "delete", "delete bare, checked", Line::None, 0},
      {"  until its first unlink", "delete: before the loop", nullptr, Line::None, 0},
      {"  first to last unlink", "delete: the loop", "delete bare", Line::None, 0},
      {"follow 100,000 made outside", "follow an outside burst", "open", Line::Extra, 1000},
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
      } else if (line.goal == Line::Extra) {
        met = time - base <= line.limit;
        std::snprintf(goal, sizeof goal, "<= %s + %.0f ms (+%.1f ms)", line.baseline, line.limit,
                      time - base);
      }
    } else if (line.goal != Line::None) {
      met = time < line.limit;
      std::snprintf(goal, sizeof goal, "< %.0f ms", line.limit);
    }
    std::printf("%-28s %8.1f ms %8.1f ms %11s %7s %7s  %s%s\n", line.label, time, worst(line.step),
                baseline, ratio, paired, goal,
                line.goal == Line::None ? "(for information)"
                : met                   ? ": met"
                                        : ": NOT MET");
  }
  std::printf("%-28s %8.0f %14.0f %34s\n", "  re-reads of that burst",
              best("re-reads of the burst"), worst("re-reads of the burst"), "(one wanted)");
  std::printf("%-28s %8.1f MB %11s %11s %7s %7s  < 150 MB: %s\n", "peak memory, preview shown",
              peakWithPreview, "", "", "", "", peakWithPreview < 150 ? "met" : "NOT MET");
  std::printf("%-28s %8.1f MB %11s %11s %7s %7s  (for information)\n", "peak memory, whole run",
              PeakMegabytes(), "", "", "", "");
  std::printf(
      "best and worst of %zu rounds; ratio: best over best baseline; paired: the median of\n"
      "each round's time over its own baseline, which decides the ratio goals\n",
      rounds.size());
}

int Run(int rounds) {
  QTemporaryDir root(QDir::tempPath() + QStringLiteral("/velloran-bench-XXXXXX"));
  if (!root.isValid()) Fail("cannot make a temporary folder");
  const QByteArray rootPath = QFile::encodeName(root.path());
  Session session{root.path() + QStringLiteral("/velloran.ini"), rootPath + "/empty",
                  rootPath + "/files", rootPath + "/bare", rootPath + "/bare2"};
  if (mkdir(session.emptyFolder.constData(), 0755) != 0) Fail("cannot create the empty folder");

  const std::vector<std::string> oldNames = Names(OldName);
  const std::vector<std::string> newNames = Names(NumberedName);
  std::printf("%d files in %s, %d rounds\n", kFiles, rootPath.constData(), rounds);
  std::fflush(stdout);
  std::vector<Round> results;
  double peakWithPreview = 0;
  for (int round = 0; round < rounds; ++round) {
    const Round& times = results.emplace_back(
        RunRound(session, oldNames, newNames, round % 2 == 0, &peakWithPreview));
    std::printf(
        "round %d: rename %.1f ms (CPU %.0f + %.0f) / bare %.1f ms (CPU %.0f + %.0f); "
        "undo %.1f / bare %.1f ms; "
        "delete %.1f ms (CPU %.0f + %.0f) / bare %.1f ms (CPU %.0f + %.0f), "
        "checked %.1f ms\n",
        round + 1, times.at("rename"), times.at("rename user"), times.at("rename system"),
        times.at("rename bare"), times.at("rename bare user"), times.at("rename bare system"),
        times.at("undo"), times.at("undo bare"), times.at("delete"), times.at("delete user"),
        times.at("delete system"), times.at("delete bare"), times.at("delete bare user"),
        times.at("delete bare system"), times.at("delete bare, checked"));
    std::fflush(stdout);
  }
  Report(results, peakWithPreview);
  return 0;
}

// The offscreen platform reports every window feature it lacks; those lines say nothing here.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QStringLiteral("This plugin does not support")) ||
      text.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set")))
    return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

}  // namespace
}  // namespace velloran

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(velloran::QuietOffscreenNotes);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  int qtArgc = 1;
  velloran::VelloranApplication application(qtArgc, argv);
  QApplication::setApplicationName(QStringLiteral("Velloran"));
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  QApplication::setFont(font);
  return velloran::Run(rounds);
}
