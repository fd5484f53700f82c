// The report window with 100,000 lines of a run that left every file as it was: the time until
// it is shown, until every line is laid out (whole, each by its own text), a scroll to the last
// line, selecting all lines and copying them.
//   build/bench/report_bench        # 5 rounds; build/bench/report_bench 9 for nine
#include "dialogs/error.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kLines = 100000;

QStringList ReportOfAFailedRun() {
  QStringList lines;
  lines.reserve(kLines);
  const QString folder = QStringLiteral("/media/user/CARD/DCIM/100CANON");
  for (int i = 0; i < kLines; ++i) {
    // Lines of many lengths, as names and reasons give them.
    const QString name = QStringLiteral("IMG_%1").arg(i, 6, 10, QLatin1Char('0')) +
                         QString(i % 37, QLatin1Char('x')) + QStringLiteral(".JPG");
    lines << folder + u'/' + name + QStringLiteral(" -> ") + folder + QStringLiteral("/Trip ") +
                 QString::number(i) + QStringLiteral(".jpg (the disk is full)");
  }
  return lines;
}

struct Round {
  double shown, laidOut, scrolled, selected, copied;
};

double Since(QElapsedTimer& timer) {
  const double ms = timer.nsecsElapsed() / 1e6;
  timer.restart();
  return ms;
}

Round OneRound(QWidget& main, const QStringList& lines) {
  Round round{};
  QElapsedTimer timer;
  timer.start();
  velloran::Terrorfrm window(&main);
  window.FormInit(QStringLiteral("Some files could not be renamed"), lines);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) std::fprintf(stderr, "the window never showed\n");
  QApplication::processEvents();
  round.shown = Since(timer);
  auto* list = window.findChild<QListView*>(QStringLiteral("ListBox1"));
  // Laid out once the last line has its place and the list scrolls sideways to the longest.
  const QModelIndex last = list->model()->index(kLines - 1, 0);
  while (list->visualRect(last).isEmpty()) QApplication::processEvents(QEventLoop::AllEvents, 5);
  round.laidOut = Since(timer);
  list->scrollToBottom();
  list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
  QApplication::processEvents();
  round.scrolled = Since(timer);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
  round.selected = Since(timer);
  QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
  round.copied = Since(timer);
  if (QGuiApplication::clipboard()->text().count(u'\n') != kLines - 1)
    std::fprintf(stderr, "the copy holds %lld lines, not %d\n",
                 static_cast<long long>(QGuiApplication::clipboard()->text().count(u'\n') + 1),
                 kLines);
  return round;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  QWidget main;
  main.resize(750, 550);
  main.show();
  const QStringList lines = ReportOfAFailedRun();
  std::vector<Round> all;
  for (int i = 0; i < rounds; ++i) {
    all.push_back(OneRound(main, lines));
    const Round& r = all.back();
    std::printf(
        "round %d: shown %.0f ms, laid out %.0f ms, scrolled %.0f ms, Ctrl+A %.0f ms, "
        "Ctrl+C %.0f ms\n",
        i + 1, r.shown, r.laidOut, r.scrolled, r.selected, r.copied);
  }
  const auto best = [&all](double Round::*step) {
    double least = all.front().*step;
    for (const Round& r : all) least = std::min(least, r.*step);
    return least;
  };
  std::printf(
      "best of %d, %d lines: shown %.0f ms, every line laid out %.0f ms later, "
      "scrolled to the end %.0f ms, Ctrl+A %.0f ms, Ctrl+C %.0f ms\n",
      rounds, kLines, best(&Round::shown), best(&Round::laidOut), best(&Round::scrolled),
      best(&Round::selected), best(&Round::copied));
  return 0;
}
