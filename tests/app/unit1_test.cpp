// The main window driven as a user drives it: buttons clicked, menu items chosen, dialogs filled
// in and modal boxes answered; then the disk is checked.
#include "app/Unit1.h"
#include "app/settings.h"
#include "dialogs/preview.h"
#include "tests/support/window.h"
#include "widgets/filelist.h"
#include "widgets/numericedit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <condition_variable>
#include <mutex>

#include <sys/stat.h>

namespace velloran {
namespace {

using testing::BoxSeen;
using testing::TestFolder;
using testing::WhenModal;
using Names = QList<QByteArray>;

using testing::Find;
using testing::kTestVersionRecord;

// The main window over a test folder, driven as a user drives it.
class MainWindowTest : public testing::WindowTest {
 protected:
  void select(const Names& names) {
    for (int i = 0; i < files().count(); ++i)
      files().setSelected(i, names.contains(files().Items(i)));
  }
  QPushButton* button(const char* name) { return Find<QPushButton>(form_.get(), name); }
  // Static so that the capture-less lambdas handed to runAction can call it without capturing
  // this.
  static void click(QWidget* dialog, const char* name) { testing::Click(dialog, name); }
};

// --- The window frame -----------------------------------------------------------------------

TEST(Placement, CentresInTheWorkAreaOrSticksToTheScreenEdge) {
  // Each row is a work area and a window size, with the top-left expected for the window. That
  // point is the work area's corner plus half the spare room, rounded down: 100 + (1820 - 750) / 2
  // = 635 and 40 + (1000 - 550) / 2 = 265. A window wider or taller than the work area goes to 0
  // on that axis, which is the screen's edge rather than the work area's left at 60.
  const struct {
    QRect workArea;
    QSize window;
    QPoint expected;
  } cases[] = {
      {{0, 0, 1920, 1040}, {750, 550}, {585, 245}}, {{100, 40, 1820, 1000}, {750, 550}, {635, 265}},
      {{0, 0, 1001, 601}, {750, 550}, {125, 25}},  // the odd pixel is dropped
      {{60, 0, 700, 1040}, {750, 550}, {0, 245}},  // narrower: left edge of the screen
      {{0, 30, 1920, 500}, {750, 550}, {585, 0}},  // lower: top edge of the screen
      {{0, 0, 750, 550}, {750, 550}, {0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(PlaceInWorkArea(c.workArea, c.window), c.expected);
}

// The client area at start for a given work area and window manager's frame; the frame's outer
// rectangle is what is centred or put at the screen's edge.
TEST(Placement, StartsAtTheDesignSizeGrownToTheOuterMinimumAndPlacedByTheFrame) {
  // The expected client rectangle places the outer size (client plus frame), then steps in by the
  // frame. For the thin frame on 1280 x 1024, the outer 750 x 550 sits at (265, 237), so the
  // client is at (266, 257) and is 748 x 525. The thicker frame keeps the designed 734 x 514,
  // making the outer 754 x 564, and (1280 - 754) / 2 + 10 gives 273.
  const struct {
    QRect workArea;
    QMargins frame;  // left, top, right, bottom
    QRect client;
  } cases[] = {
      // A thin frame (left and right 1, title bar 20, bottom 5): grown to an outer 750 x 550.
      {{0, 0, 1280, 1024}, {1, 20, 1, 5}, {266, 257, 748, 525}},
      // A work area smaller than the minimum: the window shrinks to it and fills it.
      {{0, 0, 700, 500}, {1, 20, 1, 5}, {1, 20, 698, 475}},
      // The designed frame: the designed client area is the outer minimum.
      {{0, 0, 1920, 1040}, {8, 28, 8, 8}, {593, 273, 734, 514}},
      // A thicker frame: never smaller than designed, centred by the larger outer size.
      {{0, 0, 1280, 1024}, {10, 40, 10, 10}, {273, 270, 734, 514}},
      // No frame at all.
      {{0, 0, 1280, 1024}, {0, 0, 0, 0}, {265, 237, 750, 550}},
      // A taskbar on the left of a narrow work area: the window as narrow as the work area, in it.
      {{60, 0, 700, 1040}, {1, 20, 1, 5}, {61, 265, 698, 525}},
      // A work area off the screen's corner: centred in it.
      {{100, 40, 1180, 984}, {1, 20, 1, 5}, {316, 277, 748, 525}},
  };
  for (const auto& c : cases) {
    // The message names the work area and the frame's top, so a failing row can be told apart from
    // the others.
    EXPECT_EQ(StartingGeometry(c.workArea, c.frame), c.client)
        << c.workArea.width() << "x" << c.workArea.height() << " frame top " << c.frame.top();
  }
}

TEST(Caption, IsBuiltFromTheVersionRecord) {
  const struct {
    QByteArray record;
    QString caption;
  } cases[] = {
      {kTestVersionRecord, "VelloranV1.0.0.6, (C) 2026 Us - https://velloran.example.org"},
      {"ProductName=Velloran\nFileVersion=1.0.0.6\nWebsite=w\n", "VelloranV1.0.0.6,  - w"},
      {"", "V,  - "},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildCaption(VersionInfo::FromText(c.record)), c.caption);
}

TEST(SettingsPath, IsTheExecutableWithTheExtensionIni) {
  // Only the last extension of the file name is replaced, and a dot in a folder name is left
  // alone. A name with no extension gets ".ini" added.
  EXPECT_EQ(SettingsPathFor("/opt/tools/velloran"), "/opt/tools/velloran.ini");
  EXPECT_EQ(SettingsPathFor("/opt/my.apps/velloran"), "/opt/my.apps/velloran.ini");
  EXPECT_EQ(SettingsPathFor("/opt/tools/velloran.bin"), "/opt/tools/velloran.ini");
}

// The icon is an SVG drawing: without Qt's SVG plugin, or without the drawing in the resources,
// it loads as nothing and every window shows the desktop's blank icon.
TEST(ApplicationIcon, DrawsTheShapeAtEverySizeADesktopAsksFor) {
  const QIcon icon = ApplicationIcon();
  ASSERT_FALSE(icon.isNull());
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    // Drawn at a device pixel ratio of 1.0, so the image has exactly the size asked for.
    const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
    ASSERT_EQ(image.size(), QSize(size, size)) << size;
    int opaque = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) opaque += qAlpha(image.pixel(x, y)) == 255;
    // More than a third of the pixels must be fully opaque, for example more than 85 of the 256
    // pixels at 16 x 16.
    EXPECT_GT(opaque, size * size / 3) << size;
    // A shape, not a filled square: the corners stay clear.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;
    EXPECT_EQ(qAlpha(image.pixel(size - 1, 0)), 0) << size;
  }
}

TEST_F(MainWindowTest, ButtonsSitAtTheirDesignPlacesAndFollowTheRightEdge) {
  // Built directly rather than through open(), so it stays hidden. The layout is activated and
  // FormResize is called by hand, so the buttons are placed for the designed client size of 734 x
  // 514 without the window being shown.
  TForm1 form(QFile::encodeName(settingsPath()), VersionInfo::FromText(kTestVersionRecord),
              folder_.path());
  form.resize(734, 514);
  form.layout()->activate();
  form.FormResize();
  const char* order[] = {"btnselectall", "btnselectnone", "btninvertselection",
                         "btnrename",    "btndelete",     "btnexit"};
  const int designLefts[] = {212, 294, 376, 469, 557, 650};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(Find<QPushButton>(&form, order[i])->x(), designLefts[i]) << order[i];
  // The design puts btninvertselection one pixel lower than btnexit.
  EXPECT_EQ(Find<QPushButton>(&form, "btninvertselection")->y(), 6);
  EXPECT_EQ(Find<QPushButton>(&form, "btnexit")->y(), 5);

  form.show();
  // Once shown, a wider window moves every button right by the width added. For btnselectall that
  // is 212 + 1000 - 734 = 478.
  form.resize(1000, 700);
  // The resize of a shown window reaches the panel later, so the test waits for the panel's width
  // before it checks the buttons.
  testing::Eventually([&] { return Find<QWidget>(&form, "Panel1")->width() == 1000; });
  EXPECT_EQ(Find<QWidget>(&form, "Panel1")->width(), 1000);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(Find<QPushButton>(&form, order[i])->x(), designLefts[i] + 1000 - 734) << order[i];
  form.close();
}

// The offscreen platform draws a frame 2 pixels wide, thinner than designed: the window opens at
// the outer minimum, centred on the screen by that outer size.
TEST_F(MainWindowTest, OpensAtTheOuterMinimumCentredByItsFrame) {
  TForm1& form = open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The bounds below stay under the designed frame of 8 + 8 wide and 28 + 8 high. So the outer 750
  // x 550 must come from the frame actually drawn, not from the designed one.
  const QSize frame = form.frameGeometry().size() - form.size();
  ASSERT_GT(frame.width(), 0);
  ASSERT_LT(frame.width(), 16);
  ASSERT_LT(frame.height(), 36);
  testing::Eventually([&] { return form.frameGeometry().size() == QSize(750, 550); });
  EXPECT_EQ(form.frameGeometry().size(), QSize(750, 550));
  const QRect workArea = form.screen()->availableGeometry();
  // The corner is the work area's corner plus half its spare room, rounded down, as
  // PlaceInWorkArea computes it.
  EXPECT_EQ(
      form.frameGeometry().topLeft(),
      workArea.topLeft() + QPoint((workArea.width() - 750) / 2, (workArea.height() - 550) / 2));
}

TEST_F(MainWindowTest, WindowCannotShrinkBelowItsMinimumOuterSize) {
  TForm1& form = open();
  // 300 x 200 is far below the minimum, so the window must stay at least 750 x 550 outside.
  form.resize(300, 200);
  testing::Eventually([&] { return form.frameGeometry().width() >= 750; });
  EXPECT_GE(form.frameGeometry().width(), 750);
  EXPECT_GE(form.frameGeometry().height(), 550);
  // The minimum client size is the outer minimum less the frame actually drawn.
  EXPECT_EQ(form.frameGeometry().size() - form.size() + form.minimumSize(), QSize(750, 550));
  EXPECT_EQ(form.windowTitle(), "VelloranV1.0.0.6, (C) 2026 Us - https://velloran.example.org");
}

TEST_F(MainWindowTest, ButtonsHaveTheirCaptionsAndHints) {
  open();
  // Each row gives a button's caption, tooltip and width. Actions is the one button 75 wide rather
  // than 80. Every button is 25 high and shows a pointing hand.
  const struct {
    const char* name;
    const char* caption;
    const char* hint;
    int width;
  } cases[] = {
      {"btnselectall", "Select All", "Select All Files", 80},
      {"btnselectnone", "Deselect All", "Deselect All Files", 80},
      {"btninvertselection", "Invert", "Invert the Current File Selection", 80},
      {"btnrename", "Actions...", "Rename the Selected Files", 75},
      {"btndelete", "Delete Files", "Delete the Selected Files", 80},
      {"btnexit", "Exit", "Exit", 80},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(button(c.name)->text(), c.caption);
    EXPECT_EQ(button(c.name)->toolTip(), c.hint);
    EXPECT_EQ(button(c.name)->width(), c.width);
    EXPECT_EQ(button(c.name)->height(), 25);
    EXPECT_EQ(button(c.name)->cursor().shape(), Qt::PointingHandCursor);
  }
}

TEST_F(MainWindowTest, SelectionButtonsSelectAllNoneAndTheInverse) {
  // The mixed case shows that the window lists names ignoring case.
  for (const char* name : {"a.txt", "B.txt", "c.txt"}) folder_.create(name);
  open();
  ASSERT_EQ(listed(), (Names{"a.txt", "B.txt", "c.txt"}));
  const auto selected = [this] { return files().SelectedNames(); };
  // With nothing selected, inverting selects every file.
  QTest::mouseClick(button("btninvertselection"), Qt::LeftButton);
  EXPECT_EQ(selected(), (Names{"a.txt", "B.txt", "c.txt"}));
  QTest::mouseClick(button("btnselectnone"), Qt::LeftButton);
  EXPECT_TRUE(selected().isEmpty());
  select({"B.txt"});
  QTest::mouseClick(button("btninvertselection"), Qt::LeftButton);
  EXPECT_EQ(selected(), (Names{"a.txt", "c.txt"}));
  QTest::mouseClick(button("btnselectall"), Qt::LeftButton);
  EXPECT_EQ(selected(), (Names{"a.txt", "B.txt", "c.txt"}));
  // The disk listing is expected in byte order, where "B.txt" comes before "a.txt", while the
  // window lists it second. None of the selection buttons renamed anything.
  EXPECT_EQ(folder_.names(), (Names{"B.txt", "a.txt", "c.txt"}));
}

TEST_F(MainWindowTest, TabGoesThroughTheButtonsThenTheBrowser) {
  open();
  const QStringList expected{"btnexit",       "btnrename",    "btninvertselection",
                             "btnselectnone", "btnselectall", "btndelete",
                             "files",         "drives",       "folders"};
  // Walks the focus chain from btnexit, keeping only tab-focusable widgets that are among the
  // expected names. The limit of 30 ends the loop if the chain never comes back to btnexit.
  QWidget* first = Find<QWidget>(form_.get(), "btnexit");
  QStringList seen{first->objectName()};
  for (QWidget* w = first->nextInFocusChain(); w != first && seen.size() < 30;
       w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) && expected.contains(w->objectName()))
      seen << w->objectName();
  EXPECT_EQ(seen, expected);
}

// --- The settings file ----------------------------------------------------------------------

TEST_F(MainWindowTest, SettingsAreReadWithTheirDefaultsAndNumberRules) {
  // A BaseNumber may be hex (0x10 reads as 16) or negative. Unreadable values fall back to 1 and
  // false, and any nonzero LeadingZeroes reads as true. Keys outside [Rename] are ignored, and a
  // BaseName of 3000 characters is cut to its first 2047.
  const struct {
    QByteArray file;
    RenameSettings expected;
  } cases[] = {
      {"", {"", 1, false}},
      {"[Rename]\nBaseName=Trip\nBaseNumber=0x10\nLeadingZeroes=2\n", {"Trip", 16, true}},
      {"[Rename]\nBaseNumber=abc\nLeadingZeroes=yes\n", {"", 1, false}},
      {"[Rename]\nBaseNumber=-3\nLeadingZeroes=0\n", {"", -3, false}},
      {"[Other]\nBaseNumber=9\n", {"", 1, false}},
      {"[Rename]\nBaseName=" + QByteArray(3000, 'n') + "\n", {QString(2047, 'n'), 1, false}},
  };
  for (const auto& c : cases) {
    // Each case rewrites the file and builds a fresh window, since the settings are read when the
    // window is constructed.
    writeSettings(c.file);
    TForm1 form(QFile::encodeName(settingsPath()), VersionInfo::FromText(kTestVersionRecord),
                folder_.path());
    EXPECT_EQ(form.renameSettings().BaseName, c.expected.BaseName) << c.file.constData();
    EXPECT_EQ(form.renameSettings().BaseNumber, c.expected.BaseNumber) << c.file.constData();
    EXPECT_EQ(form.renameSettings().LeadingZeroes, c.expected.LeadingZeroes) << c.file.constData();
  }
}

TEST_F(MainWindowTest, ClosingWritesTheSettingsAndKeepsEveryOtherLine) {
  // The file carries a comment line, another section, a blank line and an unknown key in [Rename].
  // All of these must survive the save.
  writeSettings(
      "; my notes\n[Window]\nLeft=10\n\n[Rename]\nBaseName=Trip\nLeadingZeroes=2\n"
      "Extra=keep me\n");
  TForm1& form = open();
  QTest::mouseClick(button("btnexit"), Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  // Only the [Rename] values are written in place. LeadingZeroes=2 comes back as 1, and the
  // missing BaseNumber is added after the section's last line, Extra. Every other line stays as it
  // was.
  EXPECT_EQ(readSettings(),
            "; my notes\n[Window]\nLeft=10\n\n[Rename]\nBaseName=Trip\nLeadingZeroes=1\n"
            "Extra=keep me\nBaseNumber=1\n");
}

TEST_F(MainWindowTest, FirstRunCreatesTheSettingsFileAtExit) {
  TForm1& form = open();
  // "<missing>" is what readSettings reports when there is no file, so opening the window writes
  // nothing.
  EXPECT_EQ(readSettings(), "<missing>");
  form.close();
  // The defaults are written in the order BaseName, BaseNumber, LeadingZeroes.
  EXPECT_EQ(readSettings(), "[Rename]\nBaseName=\nBaseNumber=1\nLeadingZeroes=0\n");
}

TEST_F(MainWindowTest, PerUserSettingsAreSavedIntoTheFolderTheFirstSaveMakes) {
  // Neither config nor config/velloran exists yet under the settings folder.
  const QString path = settingsFolder_.path() + "/config/velloran/velloran.ini";
  TForm1 form(QFile::encodeName(path), VersionInfo::FromText(kTestVersionRecord), folder_.path());
  // Lets the first save make those folders. Without this the file could not be opened for reading
  // below.
  form.setMakesSettingsFolder(true);
  form.show();
  form.close();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "[Rename]\nBaseName=\nBaseNumber=1\nLeadingZeroes=0\n");
}

TEST_F(MainWindowTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheWindowStillCloses) {
  // A folder with the settings file's name makes writing the file fail.
  ASSERT_TRUE(QDir(settingsFolder_.path()).mkdir("velloran.ini"));  // a folder in the way
  TForm1& form = open();
  BoxSeen seen;
  // The answer is arranged before the click, because the box runs modally inside the click's
  // handling.
  testing::AnswerBox("OK", &seen);
  QTest::mouseClick(button("btnexit"), Qt::LeftButton);
  EXPECT_EQ(seen.caption, QApplication::applicationName());
  EXPECT_EQ(seen.text, "Unable to write to " + settingsPath() + ".");
  // The failed save is reported, but the window closes anyway.
  EXPECT_FALSE(form.isVisible());
}

// --- The actions menu -----------------------------------------------------------------------

TEST_F(MainWindowTest, ActionsWarnsWhenNothingIsSelected) {
  folder_.create("a.txt");
  open();
  BoxSeen seen;
  testing::AnswerBox("OK", &seen);
  // The menu opens on a press, not a full click. With nothing selected, a warning appears instead
  // and no popup is left open.
  QTest::mousePress(button("btnrename"), Qt::LeftButton);
  EXPECT_EQ(seen.caption, "Warning");
  EXPECT_EQ(seen.text, "Please select the file(s) for the selected action.");
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(MainWindowTest, ActionsOpensTheMenuBelowTheButtonOnAnyMouseButton) {
  folder_.create("a.txt");
  // Moved to the screen's corner so the menu has room to open right under the button.
  open().move(0, 0);
  select({"a.txt"});
  QPushButton* actions = button("btnrename");
  for (Qt::MouseButton mouse : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    QTest::mousePress(actions, mouse);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // The menu's top-left is the button's bottom-left corner in global coordinates.
    EXPECT_EQ(menu->pos(), actions->mapToGlobal(QPoint(0, actions->height())));
    QStringList items;
    for (QAction* action : menu->actions()) items << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(items, (QStringList{"Simple Rename by Name and Number",
                                  "Search and Replace in Selected Filenames",
                                  "Change Case of Selected Filenames", "Rename File Extensions",
                                  "Undo Last Rename", "-", "Close this menu"}));
    // Found by object name. Clicking it only closes the menu.
    QAction* closeItem = menu->findChild<QAction*>("Closethismenu1");
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(closeItem).center());
    testing::Eventually([] { return QApplication::activePopupWidget() == nullptr; });
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  }
  // No pass through the loop renamed the file.
  EXPECT_EQ(folder_.names(), Names{"a.txt"});
}

// --- Rename by name and number --------------------------------------------------------------

TEST_F(MainWindowTest, RenameByNumberWithAnEmptyBaseNameKeepsEachExtension) {
  for (const char* name : {"a.txt", "b.jpg", "README"}) folder_.create(name);
  open();
  select({"a.txt", "b.jpg", "README"});
  // The lambda works on the dialog that the chosen menu item opens.
  runAction("SimpleRenamebyNameand1", [](QWidget* dialog) {
    // The count label shows how many files are selected.
    EXPECT_EQ(Find<QLabel>(dialog, "lblcount")->text(), "3");
    click(dialog, "btnrename");
  });
  // With an empty base name, each new name is just the number plus the file's own extension, so
  // README, which has none, becomes "3". The contents show that 2.jpg is the former b.jpg.
  EXPECT_EQ(folder_.names(), (Names{"1.txt", "2.jpg", "3"}));
  EXPECT_EQ(folder_.contents("2.jpg"), "b.jpg");
  EXPECT_EQ(listed(), (Names{"1.txt", "2.jpg", "3"}));
  // The selection is cleared after the rename.
  EXPECT_EQ(files().GetSelCount(), 0);
}

// A key typed while the plan of the one before is still being worked out, then "Rename" at
// once: the run renames by the fields as they stand, never by a plan of older inputs.
TEST_F(MainWindowTest, RenameRightAfterAKeyRunsTheFieldsAsTheyStand) {
  for (const char* name : {"a.txt", "b.txt"}) folder_.create(name);
  open();
  selectAll();
  std::mutex mutex;
  std::condition_variable_any changed;
  int started = 0;
  runAction("SimpleRenamebyNameand1", [&](QWidget* dialog) {
    auto& preview = *qobject_cast<PreviewDialog*>(dialog);
    preview.setBackgroundFrom(0);
    click(dialog, "btnpreview");
    // The first preview has to settle before the hook below is put in place, or that preview would
    // be held too.
    testing::Eventually([&] { return !preview.PreviewUpdating(); });
    ASSERT_FALSE(preview.PreviewUpdating());
    // From now on every plan the worker takes up is held there until it is given up.
    preview.setBeforePlanJob([&](std::stop_token stop) {
      std::unique_lock lock(mutex);
      ++started;
      changed.notify_all();
      changed.wait(lock, stop, [] { return false; });
    });
    // The count is read under the same mutex, because the hook runs on the worker thread.
    const auto startedCount = [&] {
      const std::lock_guard lock(mutex);
      return started;
    };
    // "A" starts a new plan, which the hook holds.
    QTest::keyClicks(Find<QLineEdit>(dialog, "edname"), "A");
    testing::Eventually([&] { return startedCount() == 1; });
    ASSERT_EQ(startedCount(), 1);
    // "B" arrives while the plan for "A" is held. The preview still shows the plan from before any
    // key, made with an empty name, "1.txt".
    QTest::keyClicks(Find<QLineEdit>(dialog, "edname"), "B");
    EXPECT_TRUE(preview.PreviewUpdating());
    EXPECT_EQ(preview.preview().newName(0), "1.txt");
    click(dialog, "btnrename");
  });
  // The rename used "AB", the fields' current text, not either of the older plans.
  EXPECT_EQ(folder_.names(), (Names{"AB1.txt", "AB2.txt"}));
}

TEST_F(MainWindowTest, RenameByNumberPadsFromAStartOfSeven) {
  for (const char* name : {"a.txt", "b.txt"}) folder_.create(name);
  open();
  select({"a.txt", "b.txt"});
  runAction("SimpleRenamebyNameand1", [](QWidget* dialog) {
    // The trailing space is kept as part of the base name.
    QTest::keyClicks(Find<QLineEdit>(dialog, "edname"), "Trip ");
    Find<NumericEdit>(dialog, "ednumber")->setText("7");
    Find<QCheckBox>(dialog, "ckleading")->setChecked(true);
    click(dialog, "btnrename");
  });
  // With leading zeroes, 7 is written as five digits, 00007, and the second file takes 8.
  EXPECT_EQ(folder_.names(), (Names{"Trip 00007.txt", "Trip 00008.txt"}));
  // The dialog's values are stored back into the window's settings after the run.
  EXPECT_EQ(form_->renameSettings().BaseName, "Trip ");
  EXPECT_EQ(form_->renameSettings().BaseNumber, 7);
  EXPECT_TRUE(form_->renameSettings().LeadingZeroes);
}

TEST_F(MainWindowTest, RenameByNumberSkipsATakenNameAndKeepsCounting) {
  for (const char* name : {"a.txt", "b.txt", "x1.txt"}) folder_.create(name);
  open();
  select({"a.txt", "b.txt"});
  runAction("SimpleRenamebyNameand1", [](QWidget* dialog) {
    QTest::keyClicks(Find<QLineEdit>(dialog, "edname"), "x");
    click(dialog, "btnrename");
  });
  // a.txt would become x1.txt, which exists, so it keeps its name. The number 1 is still used up,
  // and b.txt becomes x2.txt. The contents show that x1.txt is untouched and that x2.txt is the
  // former b.txt.
  EXPECT_EQ(folder_.names(), (Names{"a.txt", "x1.txt", "x2.txt"}));
  EXPECT_EQ(folder_.contents("x1.txt"), "x1.txt");
  EXPECT_EQ(folder_.contents("x2.txt"), "b.txt");
  const QString path = QFile::decodeName(folder_.path());
  EXPECT_EQ(report_.caption, "Some files could not be renamed");
  // The report gives both full paths and the reason.
  EXPECT_EQ(report_.lines, QStringList{path + "/a.txt -> " + path + "/x1.txt (already exists)"});
}

TEST_F(MainWindowTest, RenameByNumberCountsOnPastTheLargest32BitNumber) {
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) folder_.create(name);
  // Starts two below 2147483647, the largest signed 32-bit number.
  writeSettings("[Rename]\nBaseNumber=2147483646\n");
  open();
  select({"a.txt", "b.txt", "c.txt"});
  runAction("SimpleRenamebyNameand1", [](QWidget* dialog) { click(dialog, "btnrename"); });
  // The third file gets 2147483648, one past the 32-bit limit, so the counter does not wrap to a
  // negative number.
  EXPECT_EQ(folder_.names(), (Names{"2147483646.txt", "2147483647.txt", "2147483648.txt"}));
}

TEST_F(MainWindowTest, RenameDialogClosedWithoutRenamingStillRemembersItsValues) {
  folder_.create("a.txt");
  open();
  select({"a.txt"});
  runAction("SimpleRenamebyNameand1", [](QWidget* dialog) {
    QTest::keyClicks(Find<QLineEdit>(dialog, "edname"), "Kept");
    // Closed without renaming.
    click(dialog, "btnclose");
  });
  EXPECT_EQ(folder_.names(), Names{"a.txt"});
  // The typed name is kept even though nothing was renamed, and it is written out when the window
  // closes.
  EXPECT_EQ(form_->renameSettings().BaseName, "Kept");
  form_->close();
  EXPECT_TRUE(readSettings().contains("BaseName=Kept\n"));
}

// --- Search and replace ---------------------------------------------------------------------

TEST_F(MainWindowTest, ReplaceIgnoresCaseAndLeavesTheExtension) {
  for (const char* name : {"img_001.JPG", "photo.jpg"}) folder_.create(name);
  open();
  select({"img_001.JPG", "photo.jpg"});
  runAction("SearchandReplaceinSelectedFilenames1", [](QWidget* dialog) {
    // The upper-case search text matches the lower-case "img".
    QTest::keyClicks(Find<QLineEdit>(dialog, "edsearchname"), "IMG");
    QTest::keyClicks(Find<QLineEdit>(dialog, "edreplacename"), "Holiday");
    click(dialog, "btnrename");
  });
  // photo.jpg has no match and keeps its name. The upper-case .JPG is not touched.
  EXPECT_EQ(folder_.names(), (Names{"Holiday_001.JPG", "photo.jpg"}));
}

TEST_F(MainWindowTest, PastedSeparatorsOrDotsMoveNoFile) {
  // Any file moved by a separator in a new name would land in sub.
  ASSERT_EQ(mkdir(folder_.pathOf("sub").constData(), 0755), 0);
  for (const char* name : {"ab", "a_b.txt", "x.txt"}) folder_.create(name);
  const QStringList pasted[] = {
      {"a", "sub/a"}, {"ab", ".."}, {"ab", "."}, {"_", "/"}, {"a", "../a"}};
  for (const QStringList& texts : pasted) {
    // Each pair gets a fresh window.
    open();
    select({"ab", "a_b.txt"});
    runAction("SearchandReplaceinSelectedFilenames1", [texts](QWidget* dialog) {
      // insert puts the whole text in at once, as a paste would, rather than key by key.
      Find<QLineEdit>(dialog, "edsearchname")->insert(texts[0]);
      Find<QLineEdit>(dialog, "edreplacename")->insert(texts[1]);
      click(dialog, "btnrename");
    });
    EXPECT_EQ(folder_.names(), (Names{"a_b.txt", "ab", "sub", "x.txt"}))
        << texts.join(" -> ").toStdString();
    // sub must still be empty.
    EXPECT_EQ(QDir(QFile::decodeName(folder_.pathOf("sub")))
                  .entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList());
  }
}

// --- Change extension -----------------------------------------------------------------------

TEST_F(MainWindowTest, ExtensionChangeSkipsATakenNameAndListsIt) {
  for (const char* name : {"a.jpg", "a.png"}) folder_.create(name);
  open();
  select({"a.jpg", "a.png"});
  runAction("RenameFileExtensions1", [](QWidget* dialog) {
    QTest::keyClicks(Find<QLineEdit>(dialog, "edname"), ".gif");
    click(dialog, "btnrename");
  });
  // a.jpg becomes a.gif first. a.png then wants the same name, so it keeps its own.
  EXPECT_EQ(folder_.names(), (Names{"a.gif", "a.png"}));
  EXPECT_EQ(folder_.contents("a.gif"), "a.jpg");
  // The conflict window follows once the renames are done.
  const QString path = QFile::decodeName(folder_.path());
  EXPECT_TRUE(report_.shown);
  EXPECT_EQ(report_.caption, "Some file extensions could not be renamed");
  // The line gives both full paths, without the "(already exists)" note that the number rename
  // adds.
  EXPECT_EQ(report_.lines, QStringList{path + "/a.png -> " + path + "/a.gif"});
}

TEST_F(MainWindowTest, ExtensionChangeWithoutConflictsShowsNoWindow) {
  for (const char* name : {"notes.md", "readme"}) folder_.create(name);
  open();
  select({"notes.md", "readme"});
  runAction("RenameFileExtensions1", [](QWidget* dialog) {
    // readme has no extension and simply gains .txt.
    QTest::keyClicks(Find<QLineEdit>(dialog, "edname"), ".txt");
    click(dialog, "btnrename");
  });
  // No box or window is left open after the run.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(folder_.names(), (Names{"notes.txt", "readme.txt"}));
}

// --- Change case ----------------------------------------------------------------------------

TEST_F(MainWindowTest, ChangeCaseTouchesOnlyTheFileNameNotItsFolder) {
  // A subfolder with mixed case and a space in its name. Its name must come through unchanged.
  const QByteArray folder = folder_.pathOf("Mixed Case");
  ASSERT_EQ(mkdir(folder.constData(), 0755), 0);
  for (const char* name : {"Report.txt", "DSC0001.JPG"}) {
    QFile file(QFile::decodeName(folder + "/" + name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // The window is opened on the subfolder itself.
  open(folder);
  select({"Report.txt"});
  // Confirming without choosing an option makes the name upper case, extension included, so
  // Report.txt becomes REPORT.TXT.
  runAction("ChangeCaseofSelectedFiles1", [](QWidget* dialog) { click(dialog, "btnok"); });
  // The list orders names ignoring case, so DSC0001.JPG comes before REPORT.TXT.
  EXPECT_EQ(listed(), (Names{"DSC0001.JPG", "REPORT.TXT"}));
  select({"DSC0001.JPG"});
  runAction("ChangeCaseofSelectedFiles1", [](QWidget* dialog) {
    Find<QRadioButton>(dialog, "rblowercase")->setChecked(true);
    click(dialog, "btnok");
  });
  // Only the selected file changes. REPORT.TXT keeps its upper case.
  EXPECT_EQ(listed(), (Names{"dsc0001.jpg", "REPORT.TXT"}));
  // The top folder still holds only "Mixed Case", with its name unchanged.
  EXPECT_EQ(folder_.names(), Names{"Mixed Case"});
}

// --- Every dialog closed without its action button ------------------------------------------

TEST_F(MainWindowTest, ClosingAnyDialogWithoutConfirmingChangesNothingOnDisk) {
  for (const char* name : {"a.txt", "b.jpg"}) folder_.create(name);
  // Each of the four dialogs is closed once by its own close or cancel button and once as a
  // window. The case dialog has no text field, so nothing is typed into it.
  const struct {
    const char* item;
    const char* field;
    std::function<void(QWidget*)> close;
  } cases[] = {
      {"SimpleRenamebyNameand1", "edname", [](QWidget* d) { click(d, "btnclose"); }},
      {"SearchandReplaceinSelectedFilenames1", "edsearchname",
       [](QWidget* d) { click(d, "btnclose"); }},
      {"RenameFileExtensions1", "edname", [](QWidget* d) { click(d, "btnclose"); }},
      {"ChangeCaseofSelectedFiles1", nullptr, [](QWidget* d) { click(d, "btncancel"); }},
      {"SimpleRenamebyNameand1", "edname", [](QWidget* d) { d->close(); }},
      {"SearchandReplaceinSelectedFilenames1", "edsearchname", [](QWidget* d) { d->close(); }},
      {"RenameFileExtensions1", "edname", [](QWidget* d) { d->close(); }},
      {"ChangeCaseofSelectedFiles1", nullptr, [](QWidget* d) { d->close(); }},
  };
  for (const auto& c : cases) {
    open();
    select({"a.txt", "b.jpg"});
    runAction(c.item, [&c](QWidget* dialog) {
      // Typing "b" gives the dialog an input that would rename files if it were confirmed.
      if (c.field != nullptr) QTest::keyClicks(Find<QLineEdit>(dialog, c.field), "b");
      c.close(dialog);
    });
    EXPECT_EQ(folder_.names(), (Names{"a.txt", "b.jpg"})) << c.item;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.item;
  }
}

TEST_F(MainWindowTest, EscapeLeavesEveryDialogOpenInItsModalRun) {
  for (const char* name : {"a.txt", "b.jpg"}) folder_.create(name);
  const struct {
    const char* item;
    // For each dialog, the widget that has the focus when Escape is pressed.
    const char* focus;
    const char* closeButton;
  } cases[] = {
      {"SimpleRenamebyNameand1", "ednumber", "btnclose"},
      {"SearchandReplaceinSelectedFilenames1", "btnpreview", "btnclose"},
      {"RenameFileExtensions1", "lvpreview", "btnclose"},
      {"ChangeCaseofSelectedFiles1", "rblowercase", "btncancel"},
  };
  for (const auto& c : cases) {
    open();
    select({"a.txt", "b.jpg"});
    bool stayedOpen = false;
    runAction(c.item, [&](QWidget* dialog) {
      QTest::keyClick(Find<QWidget>(dialog, c.focus), Qt::Key_Escape);
      // Recorded inside the lambda, since the dialog is gone once the lambda returns.
      stayedOpen = dialog->isVisible() && QApplication::activeModalWidget() == dialog;
      // The close button then ends the modal run so that runAction can return.
      click(dialog, c.closeButton);
    });
    EXPECT_TRUE(stayedOpen) << c.item;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.item;
    EXPECT_EQ(folder_.names(), (Names{"a.txt", "b.jpg"})) << c.item;
  }
}

// --- Deleting -------------------------------------------------------------------------------

TEST_F(MainWindowTest, DeleteAsksFirstAndWarnsWhenNothingIsSelected) {
  folder_.create("a.txt");
  open();
  BoxSeen seen;
  testing::AnswerBox("OK", &seen);
  // With nothing selected, an information box appears and no confirmation is asked.
  QTest::mouseClick(button("btndelete"), Qt::LeftButton);
  EXPECT_EQ(seen.caption, "Information");
  EXPECT_EQ(seen.text, "Please select the file(s) you want to delete.");
  select({"a.txt"});
  // "&No" is the button's text including its mnemonic marker.
  testing::AnswerBox("&No", &seen);
  QTest::mouseClick(button("btndelete"), Qt::LeftButton);
  EXPECT_EQ(seen.caption, "Confirm");
  EXPECT_EQ(seen.text, "Are you really sure about deleting the selected files?");
  EXPECT_EQ(seen.buttons, (QStringList{"&Yes", "&No"}));
  EXPECT_EQ(folder_.names(), Names{"a.txt"});
}

TEST_F(MainWindowTest, DeleteWithAReadOnlyFileInTheMiddle) {
  const struct {
    // The answer given to the error box about b.txt.
    const char* answer;
    Names left;
  } cases[] = {
      {"&Yes", {"b.txt", "keep.txt"}},
      {"&No", {"a.txt", "b.txt", "keep.txt"}},
  };
  for (const auto& c : cases) {
    // Each case gets its own folder, so the first case's deletions cannot affect the second.
    TestFolder folder;
    for (const char* name : {"a.txt", "b.txt", "c.txt", "keep.txt"}) folder.create(name);
    // b.txt is made read-only, mode 0444.
    ASSERT_EQ(chmod(folder.pathOf("b.txt").constData(), 0444), 0);
    open(folder.path());
    select({"a.txt", "b.txt", "c.txt"});
    QList<BoxSeen> seen;
    // The first answer confirms the delete. The second answers the error about b.txt.
    testing::AnswerBoxes({"&Yes", c.answer}, &seen);
    QTest::mouseClick(button("btndelete"), Qt::LeftButton);
    // With Yes, a.txt and c.txt are both gone. With No, c.txt is gone but a.txt stays. So the
    // deletes run from the bottom of the selection up, and No stops at the failed file.
    EXPECT_EQ(folder.names(), c.left) << c.answer;
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[1].caption, "Error");
    // The error text joins its two lines with "\r\n".
    EXPECT_EQ(seen[1].text, "Unable to delete file " + QFile::decodeName(folder.pathOf("b.txt")) +
                                "\r\nDo you want to continue with the next file?");
    // Deleted entries leave the list; the one that failed stays selected.
    EXPECT_EQ(listed(), c.left) << c.answer;
    // b.txt, which could not be deleted, stays selected. keep.txt was never selected and stays
    // unselected.
    EXPECT_TRUE(files().Selected(static_cast<int>(c.left.indexOf("b.txt"))));
    EXPECT_FALSE(files().Selected(static_cast<int>(c.left.indexOf("keep.txt"))));
    // Write permission is restored before the folder goes out of scope.
    chmod(folder.pathOf("b.txt").constData(), 0644);
  }
}

// --- Following the disk ----------------------------------------------------------------------

Names SelectedNames(FileList& list) { return list.SelectedNames(); }

// Files made, removed and renamed by another program show in the list by themselves; what the
// user had selected stays selected, by name, and the list keeps its scroll position.
TEST_F(MainWindowTest, TheListFollowsWhatAnotherProgramDoesKeepingTheSelection) {
  // Three hundred files, f1000.txt to f1299.txt, so that the list can scroll.
  for (int i = 0; i < 300; ++i) folder_.create("f" + QByteArray::number(1000 + i) + ".txt");
  open();
  select({"f1100.txt", "f1200.txt", "f1299.txt"});
  files().verticalScrollBar()->setValue(40);
  // The value the bar actually took is kept, in case 40 was clamped.
  const int scrolled = files().verticalScrollBar()->value();

  // Four changes are made behind the window's back: a new file, a delete, a rename and a new
  // folder.
  ASSERT_TRUE(folder_.create("new.txt"));
  ASSERT_EQ(unlink(folder_.pathOf("f1200.txt").constData()), 0);
  ASSERT_EQ(rename(folder_.pathOf("f1299.txt").constData(), folder_.pathOf("g.txt").constData()),
            0);
  ASSERT_EQ(mkdir(folder_.pathOf("made").constData(), 0755), 0);
  testing::Eventually([&] { return listed().contains("new.txt") && listed().contains("g.txt"); });
  ASSERT_TRUE(listed().contains("new.txt") && listed().contains("g.txt"));
  EXPECT_FALSE(listed().contains("f1200.txt"));
  EXPECT_FALSE(listed().contains("f1299.txt"));
  // The selection is kept by name. f1200.txt is gone and f1299.txt has a new name, so only
  // f1100.txt stays selected.
  EXPECT_EQ(SelectedNames(files()), Names{"f1100.txt"});
  EXPECT_EQ(files().verticalScrollBar()->value(), scrolled);
  auto* folders = Find<QListView>(form_.get(), "folders");
  // Looks in the folder view's model for exactly "made", starting at the first row and stopping at
  // the first hit.
  const auto listsMade = [folders] {
    return !folders->model()
                ->match(folders->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("made"), 1,
                        Qt::MatchExactly)
                .isEmpty();
  };
  testing::Eventually(listsMade);
  EXPECT_TRUE(listsMade());
}

// A burst of two thousand changes is read once it has settled, not once per change.
TEST_F(MainWindowTest, ABurstOfChangesIsReadOnce) {
  open();
  // Counts every changedOnDisk signal the list sends.
  QSignalSpy told(&files(), &FileList::changedOnDisk);
  for (int i = 0; i < 2000; ++i) folder_.create("burst" + QByteArray::number(i));
  // A longer wait, 10000, since two thousand files take a while to make.
  testing::Eventually([&] { return listed().size() == 2000; }, 10000);
  ASSERT_EQ(listed().size(), 2000);
  // Leaves time for any late signal to arrive before counting.
  QTest::qWait(300);
  EXPECT_GE(told.count(), 1);
  // Fewer than five reads for two thousand changes shows that the changes were gathered, not read
  // one per file.
  EXPECT_LT(told.count(), 5);
}

// F5 reads the folder at once; while a dialog is open the list waits, so that the dialog's
// count and preview stay true, and follows once it is closed.
TEST_F(MainWindowTest, F5ReadsAtOnceAndAnOpenDialogHoldsTheListStill) {
  folder_.create("a.txt");
  open();
  selectAll();
  // b.txt is made after selectAll, so only a.txt is selected.
  folder_.create("b.txt");
  // A window's keys reach its shortcuts only while it is the active window.
  QApplication::setActiveWindow(form_.get());
  // Checked right after the key, with no waiting, so F5 must read the folder at once.
  QTest::keyClick(form_.get(), Qt::Key_F5);
  EXPECT_EQ(listed(), (Names{"a.txt", "b.txt"}));
  // b.txt appears, but it is not selected.
  EXPECT_EQ(SelectedNames(files()), Names{"a.txt"});

  Names whileOpen;
  runAction("SearchandReplaceinSelectedFilenames1", [&](QWidget* dialog) {
    folder_.create("c.txt");
    // Gives the list 600 ms in which it could follow c.txt. It must not while the dialog is open.
    QTest::qWait(600);
    whileOpen = listed();
    click(dialog, "btnclose");
  });
  // The list held still while the dialog was open.
  EXPECT_EQ(whileOpen, (Names{"a.txt", "b.txt"}));
  // After the dialog closes, c.txt appears and a.txt is still the only file selected.
  testing::Eventually([&] { return listed() == Names{"a.txt", "b.txt", "c.txt"}; });
  EXPECT_EQ(listed(), (Names{"a.txt", "b.txt", "c.txt"}));
  EXPECT_EQ(SelectedNames(files()), Names{"a.txt"});
}

}  // namespace
}  // namespace velloran
