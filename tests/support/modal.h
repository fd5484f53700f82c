// Answering modal dialogs and message boxes from a test: the answer is queued before the code
// under test opens its modal run, and given once the modal widget is up.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "tests/support/printers.h"

class QWidget;
class QMessageBox;

namespace velloran::testing {

// Calls handle(modal widget) as soon as a modal widget other than `except` is active.
void WhenModal(std::function<void(QWidget*)> handle, QWidget* except = nullptr);
// The same for a modal widget that may never come: calling what it returns stops the wait.
std::function<void()> WhenModalUntilStopped(std::function<void(QWidget*)> handle,
                                            QWidget* except = nullptr);

// What a message box showed, and the button the test pressed on it.
struct BoxSeen {
  QString caption;
  QString text;
  QStringList buttons;
};

// Presses the button with buttonText on the next message box and records what it showed.
void AnswerBox(const QString& buttonText, BoxSeen* seen = nullptr);

// Answers the next several message boxes in order (each after the previous one closed).
void AnswerBoxes(const QStringList& buttonTexts, QList<BoxSeen>* seen = nullptr,
                 QWidget* after = nullptr);

// The window that lists the files an action left as they were, as a test saw it.
struct ReportSeen {
  bool shown = false;
  QString caption;
  QStringList lines;
};

// Does act; a report window that opens meanwhile is read into report and closed.
void CatchingReport(ReportSeen* report, const std::function<void()>& act);

// Presses "Actions..." on the main window, chooses the menu item named item and lets fill drive
// the dialog that opens. Returns once the action is over; a report window that opened after its
// run has been read into report and closed.
void RunAction(QWidget* mainWindow, const char* item, std::function<void(QWidget*)> fill,
               ReportSeen* report);

}  // namespace velloran::testing
