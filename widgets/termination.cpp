// Closing a window when the system asks the program to end.
#include "widgets/termination.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

namespace velloran {

namespace {

int signalPipe[2] = {-1, -1};

// Only async-signal-safe work here: one byte down the pipe for the event loop to pick up. The
// pipe never blocks: when it is full, a byte is already waiting and one request is enough.
void OnSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(signalPipe[0], &byte, 1);
  errno = savedErrno;
}

}  // namespace

void CloseOnTerminationSignal(QWidget* window) {
  if (signalPipe[0] < 0 &&
      socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
    return;
  auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, window);
  QPointer<QWidget> target(window);
  QObject::connect(notifier, &QSocketNotifier::activated, window, [target] {
    // Every request waiting is one: a burst of signals closes the window once.
    char bytes[256];
    while (read(signalPipe[1], bytes, sizeof bytes) > 0) {
    }
    // An open dialog or message box is closed first, as its close box would: its modal run
    // ends, the handler that opened it finishes, and only then does the window close. One that
    // the handler opened meanwhile (the report of a run the closing stopped) is closed too.
    const auto closeModalWindows = [target] {
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->isModal() && widget != target) widget->close();
    };
    closeModalWindows();
    QTimer::singleShot(0, target, [target, closeModalWindows] {
      closeModalWindows();
      if (target) target->close();
    });
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace velloran
