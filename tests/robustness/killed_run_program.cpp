// A stand-in for the program's main that is killed in the middle of a run: it opens the main
// window on FOLDER with its settings (and so its journal) at SETTINGS, runs ACTION on every file
// there and sends itself SIGKILL at the point KILL_AT names. interrupted_test starts it and then
// starts the window again.
//   killed_run_program FOLDER SETTINGS ACTION KILL_AT [CALL]
// ACTION: "number:NAME" renames every file to NAME and a number; "upper" changes every name to
// upper case.
// KILL_AT without CALL: just before the file numbered KILL_AT (counted from 0) is renamed.
// KILL_AT with CALL (linkat, renameat, renameat2, mknodat or unlinkat): just after the call of
// that kind numbered KILL_AT (counted from 0, on a name in the folder) has returned, whatever
// it answered, in the middle of one file's steps.
// KILL_AT -1: never; the test kills the program from outside.
#include "app/Unit1.h"
#include "tests/robustness/next_call.h"
#include "widgets/filelist.h"
#include "widgets/messages.h"

#include <dlfcn.h>
#include <sys/syscall.h>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

// The call to kill after, how many of them are left before it, and whether the run has begun
// (the window's own start touches no file of the folder, but is not counted either way).
std::atomic<bool> running{false};
const char* killAfter = nullptr;
std::atomic<long long> callsLeft{-1};

// Counts a call of kind on name, a name in the folder (the journal, beside the settings, is
// reached by its path); true when it is the one to kill after.
bool IsTheCall(const char* kind, const char* name) {
  if (!running || killAfter == nullptr || std::strcmp(kind, killAfter) != 0 || name == nullptr ||
      std::strchr(name, '/') != nullptr)
    return false;
  return callsLeft.fetch_sub(1) == 0;
}

void KillIf(bool theCall) {
  if (theCall) raise(SIGKILL);
}

}  // namespace

// The no-replace rename has no wrapper of its own: it is a system call.
extern "C" long syscall(long number, ...) {
  va_list list;
  va_start(list, number);
  const SyscallArguments arguments = ReadSyscallArguments(list);
  va_end(list);
  const long result = NextSyscall(number, arguments);
  if (number == SYS_renameat2)
    KillIf(IsTheCall("renameat2", reinterpret_cast<const char*>(arguments.values[3])));
  return result;
}

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  static const auto call = Next<int(int, const char*, int, const char*, int)>("linkat");
  const int result = call(fromFolder, from, toFolder, to, flags);
  KillIf(IsTheCall("linkat", to));
  return result;
}

extern "C" int mknodat(int folder, const char* name, mode_t mode, dev_t device) {
  static const auto call = Next<int(int, const char*, mode_t, dev_t)>("mknodat");
  const int result = call(folder, name, mode, device);
  KillIf(IsTheCall("mknodat", name));
  return result;
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  static const auto call = Next<int(int, const char*, int, const char*)>("renameat");
  const int result = call(fromFolder, from, toFolder, to);
  KillIf(IsTheCall("renameat", to));
  return result;
}

extern "C" int unlinkat(int folder, const char* name, int flags) {
  static const auto call = Next<int(int, const char*, int)>("unlinkat");
  const int result = call(folder, name, flags);
  KillIf(IsTheCall("unlinkat", name));
  return result;
}

int main(int argc, char* argv[]) {
  if (argc != 5 && argc != 6) return 2;
  const QByteArray folder = argv[1];
  const QByteArray settings = argv[2];
  const QString action = QString::fromUtf8(argv[3]);
  const long long killAt = std::atoll(argv[4]);
  const bool byCall = argc == 6;
  if (byCall) {
    killAfter = argv[5];
    callsLeft = killAt;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  velloran::VelloranApplication application(argc, argv);
  velloran::TForm1 form(settings, velloran::VersionInfo::FromText("ProductName=Velloran\n"),
                        folder);
  form.show();
  form.fileList().SelectAll();
  form.setRunHooks({[killAt, byCall](qsizetype done) {
                      running = true;
                      if (!byCall && done == killAt) raise(SIGKILL);
                    },
                    {}});
  const bool upper = action == QStringLiteral("upper");
  if (!upper && !action.startsWith(QStringLiteral("number:"))) return 2;
  const QString name = action.section(u':', 1);
  QTimer::singleShot(0, &form, [&form, name, upper] {
    // The action's dialog is answered once it is up.
    QTimer::singleShot(0, [name, upper] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (dialog == nullptr) std::exit(3);
      if (!upper) dialog->findChild<QLineEdit*>(QStringLiteral("edname"))->setText(name);
      dialog->findChild<QPushButton*>(upper ? QStringLiteral("btnok") : QStringLiteral("btnrename"))
          ->click();
    });
    if (upper)
      form.btnchangecaseclick();
    else
      form.btnrenameClick();
  });
  return QApplication::exec();
}
