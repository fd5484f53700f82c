// Answering modal dialogs and message boxes from a test.
#include "tests/support/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace velloran::testing {

namespace {

// Breaks the poll's reference to itself once the running call has returned.
void Release(const std::shared_ptr<std::function<void()>>& poll) {
  QTimer::singleShot(0, [poll] { *poll = nullptr; });
}

}  // namespace

void WhenModal(std::function<void(QWidget*)> handle, QWidget* except) {
  QPointer<QWidget> skip(except);
  auto poll = std::make_shared<std::function<void()>>();
  auto waited = std::make_shared<QElapsedTimer>();
  waited->start();
  *poll = [handle = std::move(handle), skip, poll, waited]() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != skip.data() && modal->isVisible()) {
      handle(modal);
      Release(poll);
      return;
    }
    // A modal run that never comes must not leave this waiting into later tests.
    if (waited->elapsed() > 20000) {
      Release(poll);
      return;
    }
    QTimer::singleShot(1, *poll);
  };
  QTimer::singleShot(0, *poll);
}

void AnswerBox(const QString& buttonText, BoxSeen* seen) {
  WhenModal([buttonText, seen](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) return;
    if (seen != nullptr) {
      *seen = BoxSeen{box->windowTitle(), box->text(), {}};
      for (QAbstractButton* button : box->buttons()) seen->buttons << button->text();
    }
    for (QAbstractButton* button : box->buttons())
      if (button->text() == buttonText) {
        button->click();
        return;
      }
    box->reject();  // no such button: close it so the test fails rather than hangs
  });
}

void AnswerBoxes(const QStringList& buttonTexts, QList<BoxSeen>* seen, QWidget* after) {
  if (buttonTexts.isEmpty()) return;
  const QString first = buttonTexts.first();
  const QStringList rest = buttonTexts.mid(1);
  WhenModal([first, rest, seen](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) return;
    BoxSeen record{box->windowTitle(), box->text(), {}};
    for (QAbstractButton* button : box->buttons()) record.buttons << button->text();
    if (seen != nullptr) seen->append(record);
    // The next box can only open after this one is gone.
    AnswerBoxes(rest, seen, box);
    for (QAbstractButton* button : box->buttons())
      if (button->text() == first) {
        button->click();
        return;
      }
    box->reject();
  }, after);
}

}  // namespace velloran::testing
