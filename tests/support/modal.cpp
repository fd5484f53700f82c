// Answering modal dialogs and message boxes from a test.
#include "tests/support/modal.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace velloran::testing {

namespace {

// One wait for a modal widget. Only the timer that checks next holds it, so a wait that is over
// (or still pending when the program ends) keeps nothing alive through a reference to itself.
struct ModalWait {
  std::function<void(QWidget*)> handle;
  QPointer<QWidget> skip;
  QElapsedTimer waited;
  bool stopped = false;
};

void CheckForModal(const std::shared_ptr<ModalWait>& wait) {
  if (wait->stopped) return;
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal != wait->skip.data() && modal->isVisible()) {
    wait->handle(modal);
    return;
  }
  // A modal run that never comes must not leave this waiting into later tests.
  if (wait->waited.elapsed() > 20000) return;
  QTimer::singleShot(1, [wait] { CheckForModal(wait); });
}

}  // namespace

void WhenModal(std::function<void(QWidget*)> handle, QWidget* except) {
  WhenModalUntilStopped(std::move(handle), except);
}

std::function<void()> WhenModalUntilStopped(std::function<void(QWidget*)> handle, QWidget* except) {
  auto wait = std::make_shared<ModalWait>();
  wait->handle = std::move(handle);
  wait->skip = except;
  wait->waited.start();
  QTimer::singleShot(0, [wait] { CheckForModal(wait); });
  return [weak = std::weak_ptr<ModalWait>(wait)] {
    if (auto wait = weak.lock()) wait->stopped = true;
  };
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
  WhenModal(
      [first, rest, seen](QWidget* modal) {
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
      },
      after);
}

namespace {

struct ReportCatch {
  bool active = true;
  ReportSeen* report;
};

// Watches for the report window until the action is over, and leaves every other modal window
// to whoever answers it.
void CatchReport(const std::shared_ptr<ReportCatch>& watch) {
  if (!watch->active) return;
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal->isVisible() && modal->objectName() == "Terrorfrm") {
    watch->active = false;
    ReportSeen& report = *watch->report;
    report.shown = true;
    report.caption = modal->windowTitle();
    if (auto* list = modal->findChild<QAbstractItemView*>(QStringLiteral("ListBox1"))) {
      const QAbstractItemModel* model = list->model();
      for (int row = 0; row < model->rowCount(); ++row)
        report.lines << model->index(row, 0).data().toString();
    }
    modal->close();
    return;
  }
  QTimer::singleShot(1, [watch] { CatchReport(watch); });
}

}  // namespace

void CatchingReport(ReportSeen* report, const std::function<void()>& act) {
  *report = ReportSeen{};
  auto watch = std::make_shared<ReportCatch>();
  watch->report = report;
  QTimer::singleShot(0, [watch] { CatchReport(watch); });
  act();
  watch->active = false;
}

void RunAction(QWidget* mainWindow, const char* item, std::function<void(QWidget*)> fill,
               ReportSeen* report) {
  CatchingReport(report, [&] {
    WhenModal(std::move(fill), mainWindow);
    auto* actions = mainWindow->findChild<QPushButton*>(QStringLiteral("btnrename"));
    ASSERT_NE(actions, nullptr);
    QTest::mousePress(actions, Qt::LeftButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    auto* action = menu->findChild<QAction*>(QString::fromLatin1(item));
    ASSERT_NE(action, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
  });
}

}  // namespace velloran::testing
