// Closing a window when the system asks the program to end (SIGTERM, SIGINT, SIGHUP), through
// the same path as its close box, so that whatever the window does on closing still happens.
#pragma once

class QWidget;

namespace velloran {

// Call once, before the event loop runs; the request is handled as soon as the loop runs.
void CloseOnTerminationSignal(QWidget* window);

}  // namespace velloran
