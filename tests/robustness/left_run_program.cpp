// A stand-in for the program's main that leaves a run stuck on a hung disk: it opens the main
// window on FOLDER (on a FUSE mount), renames every file there by number, pauses the mount's
// driver DRIVER (SIGSTOP) before the second file, and once the run's thread waits for the driver
// closes the window, then ends as the program's main does. hung_disk_test starts it and checks
// that it ends; it resumes the driver itself.
//   left_run_program FOLDER DRIVER SETTINGS
#include "app/Unit1.h"
#include "widgets/filelist.h"
#include "widgets/messages.h"

#include <sys/syscall.h>
#include <unistd.h>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdlib>

namespace {

std::atomic<pid_t> g_runThread = 0;

// True while the thread waits in the kernel for a FUSE driver's answer.
bool WaitsForTheDriver(pid_t thread) {
  QFile wchan(QStringLiteral("/proc/self/task/%1/wchan").arg(thread));
  return thread != 0 && wchan.open(QIODevice::ReadOnly) &&
         wchan.readAll().contains("request_wait_answer");
}

// Stops the driver and returns once it is stopped: the next file call is then left waiting for
// the driver to take it, and a call still waiting to be taken is dropped when its caller ends.
void StopAndWait(pid_t driver) {
  kill(driver, SIGSTOP);
  QFile stat(QStringLiteral("/proc/%1/stat").arg(driver));
  for (int attempt = 0; attempt < 5000; ++attempt) {
    if (!stat.open(QIODevice::ReadOnly)) return;
    const QByteArray fields = stat.readAll();
    stat.close();
    const qsizetype end = fields.lastIndexOf(')');
    if (end < 0 || end + 2 >= fields.size() || fields[end + 2] == 'T') return;
    usleep(1000);
  }
}

// Closes the window once the run's thread waits for the driver.
void CloseOnceTheRunHangs(QWidget* window) {
  if (WaitsForTheDriver(g_runThread)) {
    window->close();
    return;
  }
  QTimer::singleShot(5, window, [window] { CloseOnceTheRunHangs(window); });
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) return 2;
  const QByteArray folder = argv[1];
  const pid_t driver = static_cast<pid_t>(std::atoll(argv[2]));
  const QByteArray settings = argv[3];
  qputenv("QT_QPA_PLATFORM", "offscreen");
  velloran::VelloranApplication application(argc, argv);
  velloran::TForm1 form(settings, velloran::VersionInfo::FromText("ProductName=Velloran\n"),
                        folder);
  form.show();
  form.fileList().SelectAll();
  form.setRunHooks({[&form, driver](qsizetype done) {
                      if (done != 1) return;
                      g_runThread = static_cast<pid_t>(syscall(SYS_gettid));
                      StopAndWait(driver);
                      QMetaObject::invokeMethod(
                          &form, [&form] { CloseOnceTheRunHangs(&form); }, Qt::QueuedConnection);
                    },
                    {}});
  QTimer::singleShot(0, &form, [&form] {
    // The rename dialog is answered once it is up.
    QTimer::singleShot(0, [] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (dialog == nullptr) std::exit(3);
      dialog->findChild<QLineEdit*>(QStringLiteral("edname"))->setText(QStringLiteral("n"));
      dialog->findChild<QPushButton*>(QStringLiteral("btnrename"))->click();
    });
    form.btnrenameClick();
  });
  return QApplication::exec();
}
