// The preview's marks read without colour and stand out on light and dark palettes; a dialog
// over a main window shrunk to a small screen stays on it.
#include "dialogs/preview.h"
#include "dialogs/rename.h"
#include "tests/support/controls.h"
#include "tests/support/folder.h"
#include "widgets/contrast.h"
#include "widgets/filelist.h"
#include "widgets/windowframe.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <memory>

namespace velloran {
namespace {

using testing::Find;

// What a cell's painting wrote: each piece of text with its font's slant and its colour.
struct Written {
  QString text;
  bool italic;
  QColor colour;
};

// A paint device that keeps the texts drawn on it and draws nothing.
class TextRecorder : public QPaintDevice {
 public:
  QList<Written> written;

  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
      case PdmHeight:
        return 1000;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    explicit Engine(TextRecorder* device) : QPaintEngine(AllFeatures), device_(device) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
      if (state.state() & DirtyPen) pen_ = state.pen();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override {
      device_->written.append({item.text(), item.font().italic(), pen_.color()});
    }
    Type type() const override { return User; }

   private:
    TextRecorder* device_;
    QPen pen_;
  };
  mutable Engine engine_{this};
};

// The texts the grid's own drawing puts into one cell.
QList<Written> Paint(QTableView* grid, int row, int column) {
  TextRecorder recorder;
  QPainter painter(&recorder);
  QStyleOptionViewItem option;
  option.initFrom(grid);
  option.rect = QRect(0, 0, 200, 17);
  option.widget = grid;
  option.font = grid->font();
  option.fontMetrics = grid->fontMetrics();
  grid->itemDelegateForIndex(grid->model()->index(row, column))
      ->paint(&painter, option, grid->model()->index(row, column));
  painter.end();
  return recorder.written;
}

QString Joined(const QList<Written>& written) {
  QString text;
  for (const Written& piece : written) text += piece.text;
  return text;
}

// The rename dialog over photo1.jpg, photo2.jpg and Trip 3.jpg of a folder that also holds
// Trip 2.jpg, previewing the base name "Trip ": a rename, a name taken, a name that stays.
class MarksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main_.setGeometry(100, 80, 750, 550);
    for (const char* name : {"photo1.jpg", "photo2.jpg", "Trip 2.jpg", "Trip 3.jpg"})
      folder_.create(name);
    files_ = new FileList(&main_);
    files_->setDirectory(folder_.path());
    for (int i = 0; i < files_->count(); ++i)
      files_->setSelected(i, files_->Items(i) != "Trip 2.jpg");
    dialog_ = std::make_unique<Trenamefrm>(&main_, *files_, settings_);
    dialog_->Forminit();
    Find<QLineEdit>(dialog_.get(), "edname")->setText("Trip ");
    testing::Click(dialog_.get(), "btnpreview");
    grid_ = Find<QTableView>(dialog_.get(), "lvpreview");
  }

  testing::TestFolder folder_;
  QWidget main_;
  FileList* files_ = nullptr;
  RenameSettings settings_;
  std::unique_ptr<Trenamefrm> dialog_;
  QTableView* grid_ = nullptr;
};

TEST_F(MarksTest, AMarkedRowSaysWhyInItsNewNameAndToAScreenReader) {
  ASSERT_EQ(grid_->model()->rowCount(), 3);
  QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid_)->tableInterface();
  ASSERT_NE(table, nullptr);
  const struct {
    QString newName;
    QString why;
  } rows[] = {{"Trip 1.jpg", ""}, {"Trip 2.jpg", "already exists"}, {"Trip 3.jpg", "unchanged"}};
  for (int row = 0; row < 3; ++row) {
    const std::string where = rows[row].newName.toStdString();
    QAccessibleInterface* cell = table->cellAt(row, 1);
    ASSERT_NE(cell, nullptr) << where;
    EXPECT_EQ(cell->text(QAccessible::Name), rows[row].newName) << where;
    EXPECT_EQ(cell->text(QAccessible::Description), rows[row].why) << where;
    const QList<Written> written = Paint(grid_, row, 1);
    ASSERT_FALSE(written.isEmpty()) << where;
    EXPECT_EQ(written.first().text, rows[row].newName) << where;
    if (rows[row].why.isEmpty()) {
      EXPECT_EQ(Joined(written), rows[row].newName) << where;
      continue;
    }
    // After the name, in italics and parentheses, in the row's colour.
    ASSERT_EQ(written.size(), 2) << where;
    EXPECT_EQ(written.last().text, "(" + rows[row].why + ")") << where;
    EXPECT_TRUE(written.last().italic) << where;
    EXPECT_EQ(written.last().colour, written.first().colour) << where;
  }
  // The old name's cell carries the colour only.
  EXPECT_EQ(Joined(Paint(grid_, 1, 0)), "photo2.jpg");
}

// The base and text colours of the palettes the marks are measured on: Qt's Fusion, the Adwaita
// styles' light and dark, and the "darker" scheme of the Qt configuration tool.
struct NamedPalette {
  const char* name;
  QColor base, text;
};

const NamedPalette kPalettes[] = {
    {"Fusion", Qt::white, Qt::black},
    {"Adwaita", Qt::white, QColor(0x2e, 0x34, 0x36)},
    {"Adwaita-Dark", QColor(0x2d, 0x2d, 0x2d), QColor(0xee, 0xee, 0xec)},
    {"qt6ct darker", QColor(0x3d, 0x3d, 0x3d), Qt::white},
};

QPalette PaletteOf(const NamedPalette& named) {
  QPalette palette;
  palette.setColor(QPalette::Base, named.base);
  palette.setColor(QPalette::Text, named.text);
  return palette;
}

TEST(MarkColours, StandOutFromTheBaseOnLightAndDarkPalettes) {
  for (const NamedPalette& named : kPalettes) {
    const QPalette palette = PaletteOf(named);
    const QColor red = PreviewModel::MarkColour(Outcome::Taken, palette);
    const QColor grey = PreviewModel::MarkColour(Outcome::Unchanged, palette);
    EXPECT_GE(ContrastRatio(red, named.base), 4.5) << named.name;
    EXPECT_GE(ContrastRatio(grey, named.base), 4.5) << named.name;
    // Still red and grey, and the grey still set apart from the ordinary text.
    EXPECT_TRUE(red.red() > 150 && red.red() > red.green() + 100) << named.name;
    EXPECT_TRUE(grey.red() == grey.green() && grey.green() == grey.blue()) << named.name;
    EXPECT_GE(ContrastRatio(grey, named.text), 1.5) << named.name;
    EXPECT_FALSE(PreviewModel::MarkColour(Outcome::Renamed, palette).isValid()) << named.name;
  }
  // On white the designed red stands as it is.
  EXPECT_EQ(PreviewModel::MarkColour(Outcome::Taken, PaletteOf(kPalettes[0])), QColor(200, 0, 0));
}

// The palettes above are the styles' own where the styles are installed.
TEST(MarkColours, AreMeasuredOnTheInstalledStylesOwnPalettes) {
  int found = 0;
  for (const NamedPalette& named : kPalettes) {
    std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(named.name)));
    if (style == nullptr) continue;
    ++found;
    const QPalette palette = style->standardPalette();
    EXPECT_EQ(palette.color(QPalette::Base), named.base) << named.name;
    EXPECT_EQ(palette.color(QPalette::Text), named.text) << named.name;
  }
  if (found < 3) GTEST_SKIP() << "the Adwaita styles for Qt 6 (adwaita-qt6) are not installed";
}

// The grid draws its marks from its own palette, a dark one included.
TEST_F(MarksTest, TheGridTakesItsMarksColoursFromItsOwnPalette) {
  for (const NamedPalette& named : kPalettes) {
    QPalette palette = grid_->palette();
    palette.setColor(QPalette::Base, named.base);
    palette.setColor(QPalette::Text, named.text);
    grid_->setPalette(palette);
    const QList<Written> taken = Paint(grid_, 1, 1);
    const QList<Written> unchanged = Paint(grid_, 2, 1);
    ASSERT_FALSE(taken.isEmpty() || unchanged.isEmpty()) << named.name;
    EXPECT_EQ(taken.first().colour, PreviewModel::MarkColour(Outcome::Taken, palette))
        << named.name;
    EXPECT_EQ(unchanged.first().colour, PreviewModel::MarkColour(Outcome::Unchanged, palette))
        << named.name;
  }
}

// A main window smaller than the dialog (shrunk to a small screen) would have the halving put
// the dialog far off the screen; it stays on the work area instead.
TEST_F(MarksTest, ADialogOverAMainWindowSmallerThanItStaysOnTheScreen) {
  main_.setGeometry(0, 0, 300, 200);
  Trenamefrm dialog(&main_, *files_, settings_);
  const QRect workArea = main_.screen()->availableGeometry();
  EXPECT_TRUE(workArea.contains(OuterGeometry(dialog))) << dialog.x() << "," << dialog.y();
}

}  // namespace
}  // namespace velloran
