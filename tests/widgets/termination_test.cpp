// Ending the program from outside closes its window the way its close box does, open dialogs
// first.
#include "widgets/termination.h"
#include "tests/support/controls.h"
#include "tests/support/modal.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>

#include <csignal>

namespace velloran {
namespace {

class ClosingWindow : public QWidget {
 public:
  int closeEvents = 0;
  bool dialogOpenAtClose = false;
  QDialog* dialog = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override {
    ++closeEvents;
    dialogOpenAtClose = dialog != nullptr && dialog->isVisible();
    event->accept();
  }
};

TEST(Termination, ClosesAnOpenDialogThenTheWindow) {
  ClosingWindow window;
  window.show();
  CloseOnTerminationSignal(&window);

  QDialog dialog(&window);
  window.dialog = &dialog;
  testing::WhenModal([](QWidget*) { std::raise(SIGTERM); }, &window);
  dialog.exec();  // the signal ends this modal run
  testing::Eventually([&] { return !window.isVisible(); });
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.closeEvents, 1);
  EXPECT_FALSE(window.dialogOpenAtClose);

  window.show();
  std::raise(SIGINT);
  testing::Eventually([&] { return !window.isVisible(); });
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.closeEvents, 2);
}

// Ten thousand signals while the event loop is not running to read them: the handler never
// blocks on the full pipe (which would hang the program for good), and the window closes once.
TEST(Termination, ABurstOfSignalsNeitherBlocksNorClosesTwice) {
  ClosingWindow window;
  window.show();
  CloseOnTerminationSignal(&window);
  // raise() runs the handler on this very thread before it returns, each time.
  for (int i = 0; i < 10000; ++i) std::raise(i % 3 == 0 ? SIGINT : SIGTERM);
  testing::Eventually([&] { return !window.isVisible(); });
  EXPECT_FALSE(window.isVisible());
  QCoreApplication::processEvents();
  EXPECT_EQ(window.closeEvents, 1);
}

}  // namespace
}  // namespace velloran
