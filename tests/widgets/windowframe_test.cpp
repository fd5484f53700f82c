// The window manager's frame: learning it once a window is on screen, and placing a window by it.
// The offscreen platform draws a frame 2 pixels wide on every side.
#include "widgets/windowframe.h"
#include "tests/support/controls.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace velloran {
namespace {

TEST(WindowFrame, IsReportedOnceWhenTheWindowFirstComesOnScreen) {
  QWidget window;
  window.resize(300, 200);
  QList<QMargins> reported;
  WhenFrameKnown(&window, [&](const QMargins& frame) { reported << frame; });
  QCoreApplication::processEvents();
  EXPECT_TRUE(reported.isEmpty());

  window.show();
  testing::Eventually([&] { return reported.size() == 1; });
  EXPECT_EQ(reported.size(), 1);
  EXPECT_EQ(reported.front(), window.windowHandle()->frameMargins());
  EXPECT_FALSE(reported.front().isNull());
  EXPECT_EQ(OuterGeometry(window), window.frameGeometry());

  window.hide();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
  EXPECT_EQ(reported.size(), 1);
}

TEST(WindowFrame, PlacesTheFrameWhereAskedWhateverItsRealSize) {
  QWidget window;
  // Before the show the frame is assumed thicker than it turns out to be: the frame still starts
  // at the place asked for.
  const QMargins assumed(8, 28, 8, 8);
  PlaceWindow(window, QRect(108, 128, 300, 200), assumed);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(100, 100));
  EXPECT_EQ(window.size(), QSize(300, 200));

  // On screen, the client area goes where it is asked for.
  const QMargins real = FrameMargins(window);
  PlaceWindow(window, QRect(50, 60, 320, 210), real);
  testing::Eventually([&] { return window.geometry() == QRect(50, 60, 320, 210); });
  EXPECT_EQ(window.geometry(), QRect(50, 60, 320, 210));
  EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(50 - real.left(), 60 - real.top()));
}

}  // namespace
}  // namespace velloran
