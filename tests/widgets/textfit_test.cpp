// Colours that stay legible on any palette, and windows of fixed positions whose controls grow
// to show their whole texts.
#include "widgets/textfit.h"
#include "widgets/contrast.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace velloran {
namespace {

TEST(Contrast, MeasuresAsTheGuidelinesDo) {
  const struct {
    QColor a, b;
    double ratio;
  } cases[] = {
      {Qt::black, Qt::white, 21.0},
      {Qt::white, Qt::white, 1.0},
      // The designed marks against white, Adwaita-Dark's base and a darker scheme's.
      {QColor(128, 128, 128), Qt::white, 3.95},
      {QColor(200, 0, 0), QColor(0x2d, 0x2d, 0x2d), 2.27},
      {QColor(200, 0, 0), QColor(0x3d, 0x3d, 0x3d), 1.79},
      {QColor(200, 0, 0), Qt::white, 6.07},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << c.a.name().toStdString();
    EXPECT_NEAR(ContrastRatio(c.b, c.a), c.ratio, 0.01) << c.a.name().toStdString();
  }
}

TEST(Contrast, MakesAColourLegibleKeepingItsHueAndChangingItNoMoreThanNeeded) {
  const QColor red(200, 0, 0), grey(128, 128, 128);
  const struct {
    QColor ink, background;
    bool unchanged;
  } cases[] = {
      {red, Qt::white, true},
      {grey, Qt::white, false},
      {red, QColor(0x2d, 0x2d, 0x2d), false},
      {grey, QColor(0x2d, 0x2d, 0x2d), false},
      {red, QColor(0x3d, 0x3d, 0x3d), false},
      {QColor(0, 0, 255), QColor(0x3d, 0x3d, 0x3d), false},
      {red, Qt::black, false},
  };
  for (const auto& c : cases) {
    const QColor legible = Legible(c.ink, c.background);
    const std::string where =
        c.ink.name().toStdString() + " on " + c.background.name().toStdString();
    EXPECT_GE(ContrastRatio(legible, c.background), 4.5) << where;
    if (c.unchanged) {
      EXPECT_EQ(legible, c.ink) << where;
    } else {
      // No further than needed: just past the ratio.
      EXPECT_LT(ContrastRatio(legible, c.background), 4.7) << where;
    }
    if (c.ink.hslSaturation() > 0) {
      EXPECT_NEAR(legible.hslHue(), c.ink.hslHue(), 2) << where;
    }
  }
  // A ratio no lightness reaches gets the end that stands out more: black, on a grey that
  // black stands out from by 4.62 and white by 4.54.
  EXPECT_EQ(Legible(red, QColor(118, 118, 118), 21.0), QColor(Qt::black));
}

// A window laid out by fixed positions, as the dialogs' layouts are: a short label with a
// number after it, a long label over an edit field, and a row of buttons, the last one kept to
// the right edge.
class FitWindow : public QWidget {
 public:
  FitWindow() {
    resize(300, 120);
    label = add<QLabel>("Files:", {8, 8, 40, 15});
    count = add<QLabel>("3", {50, 8, 60, 15});
    sentence = add<QLabel>("Enter the name", {8, 30, 284, 15});
    field = add<QLineEdit>("", {8, 50, 284, 23});
    left = add<QPushButton>("Go", {8, 85, 75, 25});
    middle = add<QPushButton>("Stop", {89, 85, 75, 25});
    right = add<QPushButton>("Close", {217, 85, 75, 25});
    fit = new TextFit(this, [this](const QSize& size) { fitted = size; });
  }

  template <class Control>
  Control* add(const char* text, const QRect& place) {
    auto* control = new Control(QString::fromLatin1(text), this);
    control->setGeometry(place);
    return control;
  }

  QLabel *label, *count, *sentence;
  QLineEdit* field;
  QPushButton *left, *middle, *right;
  TextFit* fit;
  QSize fitted;
};

TEST(TextFit, LeavesADesignThatFitsAsItIs) {
  FitWindow window;
  EXPECT_EQ(window.fitted, QSize(300, 120));
  EXPECT_EQ(window.count->geometry(), QRect(50, 8, 60, 15));
  EXPECT_EQ(window.field->geometry(), QRect(8, 50, 284, 23));
  EXPECT_EQ(window.right->geometry(), QRect(217, 85, 75, 25));
  EXPECT_FALSE(window.sentence->wordWrap());
}

TEST(TextFit, GrowsWhatItsTextNeedsAndMovesWhatComesAfter) {
  FitWindow window;
  window.label->setText("Selected files in the folder:");
  window.middle->setText("Stop after the file in hand");
  window.fit->Fit();
  // The count moves right of the longer label, a small gap between them.
  EXPECT_GE(window.label->width(), window.label->sizeHint().width());
  EXPECT_GE(window.count->x(), window.label->geometry().right() + 3);
  EXPECT_LE(window.count->x(), window.label->geometry().right() + 7);
  // The wider button pushes the one kept to the right edge, and the window grows to hold it.
  EXPECT_GT(window.middle->width(), 75);
  EXPECT_GT(window.right->x(), window.middle->geometry().right());
  EXPECT_EQ(window.fitted.width(), window.right->geometry().right() + 1 + 8);
  // The field spanning the window spans it still.
  EXPECT_EQ(window.field->geometry().right() + 1 + 8, window.fitted.width());

  // Back to the designed texts, back to the design.
  window.label->setText("Files:");
  window.middle->setText("Stop");
  window.fit->Fit();
  EXPECT_EQ(window.fitted, QSize(300, 120));
  EXPECT_EQ(window.right->geometry(), QRect(217, 85, 75, 25));
}

TEST(TextFit, BreaksALabelTooLongForTheWindowAndMovesTheRowsBelowDown) {
  FitWindow window;
  window.sentence->setText(
      "Enter the base name for the files to rename, or leave it empty for numbering only:");
  window.fit->Fit();
  EXPECT_EQ(window.fitted.width(), 300);
  EXPECT_TRUE(window.sentence->wordWrap());
  EXPECT_EQ(window.sentence->width(), 284);
  const int grown = window.sentence->height() - 15;
  EXPECT_GE(window.sentence->height(), window.sentence->heightForWidth(284));
  EXPECT_GT(grown, 0);
  EXPECT_EQ(window.field->y(), 50 + grown);
  EXPECT_EQ(window.right->y(), 85 + grown);
  EXPECT_EQ(window.fitted.height(), 120 + grown);
}

TEST(TextFit, KeepsAButtonAtTheRightEdgeThereAsItGrowsToTheLeft) {
  FitWindow window;
  window.right->setText("Close this window");
  window.fit->Fit();
  EXPECT_EQ(window.fitted.width(), 300);
  EXPECT_EQ(window.right->geometry().right(), 291);
  EXPECT_LT(window.right->x(), 217);
}

TEST(TextFit, FollowsTheWindowsFont) {
  FitWindow window;
  QFont large = window.font();
  large.setPixelSize(24);
  window.setFont(large);
  // The fit runs once the new font has reached every control.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.fitted.height() > 120; }));
  EXPECT_GE(window.left->height(), window.left->fontMetrics().height());
  EXPECT_GE(window.label->width(), window.label->sizeHint().width());
  EXPECT_GE(window.field->height(), window.field->sizeHint().height());
}

}  // namespace
}  // namespace velloran
