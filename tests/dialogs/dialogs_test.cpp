// The action dialogs on their own: the shared frame, the key filter, the numeric edit, and each
// dialog's preview.
#include "dialogs/changecase.h"
#include "dialogs/error.h"
#include "dialogs/rename.h"
#include "dialogs/renameextension.h"
#include "dialogs/replace.h"
#include "tests/support/controls.h"
#include "tests/support/folder.h"
#include "tests/support/modal.h"
#include "widgets/filelist.h"
#include "widgets/numericedit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <condition_variable>
#include <mutex>

namespace velloran {
namespace {

using testing::BoxSeen;
using testing::TestFolder;

using testing::Find;

// A main window stand-in with a file list over a small folder, some files selected.
class DialogTest : public ::testing::Test {
 protected:
  // Each fixture gets its own folder with four files, a main window and a file list with every
  // file selected. The list is a child of main_, so Qt deletes it with the window. The tests below
  // expect the selection in the order a.txt, b.jpg, img_001.JPG, README.
  void SetUp() override {
    main_.setGeometry(100, 80, 750, 550);
    for (const char* name : {"a.txt", "b.jpg", "img_001.JPG", "README"}) folder_.create(name);
    files_ = new FileList(&main_);
    files_->setDirectory(folder_.path());
    for (int i = 0; i < files_->count(); ++i) files_->setSelected(i, true);
  }

  // Reads the DisplayRole text of every row in one column of the dialog's preview model. Column 0
  // is the original name and column 1 the new name. An empty model gives an empty list, which is
  // how the tests see an empty grid.
  QStringList previewColumn(const PreviewDialog& dialog, int column) const {
    QStringList texts;
    const QAbstractItemModel& model = dialog.preview();
    for (int row = 0; row < model.rowCount(); ++row)
      texts << model.data(model.index(row, column), Qt::DisplayRole).toString();
    return texts;
  }

  // Members are destroyed in reverse order, so main_ and the file list it owns go before folder_.
  TestFolder folder_;
  QWidget main_;
  // Owned by main_ through Qt's parent link; the fixture never deletes it.
  FileList* files_ = nullptr;
  // Passed by reference to the rename dialog, which writes its fields back here when it closes.
  RenameSettings settings_;
};

// One of each window the frame serves.
struct EveryWindow {
  // Builds all five windows over the same main window and file list. Only the rename dialog takes
  // the shared settings, and the conflict window needs no file list.
  EveryWindow(QWidget* main, const FileList& files, RenameSettings& settings)
      : rename(main, files, settings), replace(main, files), extension(main, files),
        changeCase(main, files), conflicts(main) {}
  Trenamefrm rename;
  Treplacefrm replace;
  Trenameextensionfrm extension;
  Tchangecasefrm changeCase;
  Terrorfrm conflicts;
};

// Each size is checked as size, minimum and maximum at once. Equal minimum and maximum sizes leave
// the window unresizable, together with the missing minimise and maximise boxes.
TEST_F(DialogTest, EachDialogHasItsCaptionSizeAndFixedBorder) {
  EveryWindow w(&main_, *files_, settings_);
  const struct {
    QDialog* dialog;
    const char* caption;
    QSize size;
  } cases[] = {
      {&w.rename, "Rename Properties", {439, 440}},
      {&w.replace, "Replace Properties", {439, 440}},
      {&w.extension, "Rename File Extension", {439, 357}},
      {&w.changeCase, "Change Case of Selected Filenames", {238, 123}},
      {&w.conflicts, "Some file extensions could not be renamed", {554, 432}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.dialog->windowTitle(), QString::fromLatin1(c.caption));
    EXPECT_EQ(c.dialog->size(), c.size) << c.caption;
    EXPECT_EQ(c.dialog->minimumSize(), c.size) << c.caption;
    EXPECT_EQ(c.dialog->maximumSize(), c.size) << c.caption;
    const Qt::WindowFlags flags = c.dialog->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint)) << c.caption;
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint)) << c.caption;
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint)) << c.caption;
    // Every push button of every dialog is checked, not only the main action buttons.
    for (QPushButton* button : c.dialog->findChildren<QPushButton*>())
      EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor) << c.caption;
  }
}

// The position is the main window's top-left plus half of each size difference, rounded down. For
// the first case: x = 265 + (750-441)/2 = 265 + 154 = 419, and y = 237 + (550-461)/2 = 237 + 44 =
// 281. The last case shows that no clamping happens here: -20 + 380 = 360 and -10 + 275 = 265.
TEST(CenteredOver, HalvesTheDifferencesOfTheOuterSizes) {
  const struct {
    QRect mainOuter;
    QSize ownOuter;
    QPoint expected;
  } cases[] = {
      {{265, 237, 750, 550}, {441, 461}, {419, 281}},  // the rename dialog under a thin frame
      {{265, 237, 750, 550}, {556, 453}, {362, 285}},  // the conflict window: 97 / 2 is 48
      {{0, 0, 750, 550}, {750, 550}, {0, 0}},
      {{-20, -10, 1000, 700}, {240, 150}, {360, 265}},  // a main window partly off the screen
  };
  for (const auto& c : cases) EXPECT_EQ(CenteredOver(c.mainOuter, c.ownOuter), c.expected);
}

// With a window manager's frame around both windows (the offscreen platform draws one 2 pixels
// wide), each window's outer rectangle stands centred over the main window's.
TEST_F(DialogTest, EachWindowIsCentredOverTheMainWindowByTheOuterSizes) {
  main_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main_));
  const QRect mainOuter = main_.frameGeometry();
  // Without a frame, the outer and inner sizes would match, and centring by either one would pass
  // the same.
  ASSERT_NE(mainOuter.size(), main_.size());
  EveryWindow w(&main_, *files_, settings_);
  for (QDialog* dialog : std::initializer_list<QDialog*>{&w.rename, &w.replace, &w.extension,
                                                         &w.changeCase, &w.conflicts}) {
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    const QRect outer = dialog->frameGeometry();
    ASSERT_NE(outer.size(), dialog->size());
    // Twice the centres: the same, or half a pixel up and left where the halving dropped one.
    const QPoint offset = (outer.topLeft() * 2 + QPoint(outer.width(), outer.height())) -
                          (mainOuter.topLeft() * 2 + QPoint(mainOuter.width(), mainOuter.height()));
    // For the rename dialog's numbers above, the doubled centre is 419*2+441 = 1279 against
    // 265*2+750 = 1280. That gives -1, the one pixel lost when 309 was halved.
    EXPECT_TRUE(offset.x() == 0 || offset.x() == -1)
        << dialog->windowTitle().toStdString() << " " << offset.x();
    EXPECT_TRUE(offset.y() == 0 || offset.y() == -1)
        << dialog->windowTitle().toStdString() << " " << offset.y();
    dialog->close();
  }
}

// The replace dialog stands for every preview grid. It has two 200-pixel columns, selects whole
// rows and cannot be edited in place.
TEST_F(DialogTest, PreviewGridHasTwoNamedColumns) {
  Treplacefrm dialog(&main_, *files_);
  auto* grid = Find<QTableView>(&dialog, "lvpreview");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Original Name");
  EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "New Name");
  EXPECT_EQ(grid->horizontalHeader()->sectionSize(0), 200);
  EXPECT_EQ(grid->horizontalHeader()->sectionSize(1), 200);
  EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(DialogTest, NameFieldsDiscardEnterEscapeAndForbiddenCharacters) {
  Trenamefrm dialog(&main_, *files_, settings_);
  dialog.Forminit();
  dialog.show();
  auto* name = Find<QLineEdit>(&dialog, "edname");
  // All nine characters between "a" and "c" are dropped as they are typed, so only the letters
  // reach the field.
  QTest::keyClicks(name, "a:b\"*/<>?\\|c");
  EXPECT_EQ(name->text(), "abc");
  QTest::keyClick(name, Qt::Key_Return);
  QTest::keyClick(name, Qt::Key_Enter);
  QTest::keyClick(name, Qt::Key_Escape);
  // Return, Enter and Escape neither close the dialog nor confirm it.
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.Confirmed());
  // None of these keys acted as Preview either, since the grid is still empty.
  EXPECT_EQ(dialog.preview().rowCount(), 0);
  // Pasted text is not filtered.
  name->insert("a?b");
  EXPECT_EQ(name->text(), "abca?b");
  dialog.close();
}

// The ways out are the action button, "Close" or "Cancel" and the close box; Escape is none of
// them, whichever control has the focus.
TEST_F(DialogTest, EscapeClosesNoDialogFromAnyControl) {
  EveryWindow w(&main_, *files_, settings_);
  w.rename.Forminit();
  w.replace.Forminit();
  w.extension.Forminit();
  // Two report lines give the conflict list rows, so it has something to take the focus on.
  w.conflicts.FormInit({"/p/a.png -> /p/a.gif", "/p/b.png -> /p/b.gif"});
  for (QDialog* dialog : std::initializer_list<QDialog*>{&w.rename, &w.replace, &w.extension,
                                                         &w.changeCase, &w.conflicts}) {
    const std::string caption = dialog->windowTitle().toStdString();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // A grid with rows, so that it has a current line of its own.
    if (auto* preview = Find<QPushButton>(dialog, "btnpreview"))
      QTest::mouseClick(preview, Qt::LeftButton);
    QStringList tried;
    // Escape is tried on every named child that can take the focus. Qt's internal children, whose
    // names start with "qt_", are skipped, and so are unnamed ones.
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
      if (control->focusPolicy() == Qt::NoFocus || control->objectName().isEmpty() ||
          control->objectName().startsWith("qt_"))
        continue;
      tried << control->objectName();
      control->setFocus();
      QTest::keyClick(control, Qt::Key_Escape);
      EXPECT_TRUE(dialog->isVisible()) << caption << ": " << control->objectName().toStdString();
    }
    // Every field and button, the grid or list too.
    EXPECT_TRUE(tried.contains("btnclose") || tried.contains("btncancel")) << caption;
    EXPECT_TRUE(tried.contains("lvpreview") || tried.contains("ListBox1") ||
                tried.contains("rblowercase"))
        << caption;
    // A result of 0 means no control ended the dialog through accept or done.
    EXPECT_EQ(dialog->result(), 0) << caption;
    dialog->close();
  }
  // Escape neither confirmed the rename nor wrote the counter back into the shared settings.
  EXPECT_FALSE(w.rename.Confirmed());
  EXPECT_EQ(settings_.BaseNumber, RenameSettings{}.BaseNumber);
}

// The four closers are tried in turn, and way counts them. Only the fourth, the Rename button,
// confirms, but every one of them writes the typed values into settings_.
TEST_F(DialogTest, EveryWayOfClosingHandsTheRenameSettingsBack) {
  const std::function<void(QDialog&)> closers[] = {
      [](QDialog& d) { QTest::mouseClick(Find<QPushButton>(&d, "btnclose"), Qt::LeftButton); },
      [](QDialog& d) { d.close(); },  // the close box
      [](QDialog& d) { d.reject(); },
      [](QDialog& d) { QTest::mouseClick(Find<QPushButton>(&d, "btnrename"), Qt::LeftButton); },
  };
  int way = 0;
  for (const auto& closeDialog : closers) {
    // The settings are reset on each pass, so a value written by an earlier way cannot satisfy a
    // later check.
    settings_ = RenameSettings{};
    Trenamefrm dialog(&main_, *files_, settings_);
    dialog.Forminit();
    dialog.show();
    Find<QLineEdit>(&dialog, "edname")->setText("Trip ");
    Find<NumericEdit>(&dialog, "ednumber")->setText("42");
    Find<QCheckBox>(&dialog, "ckleading")->setChecked(true);
    closeDialog(dialog);
    EXPECT_FALSE(dialog.isVisible()) << way;
    EXPECT_EQ(dialog.Confirmed(), way == 3) << way;
    EXPECT_EQ(settings_.BaseName, "Trip ") << way;
    EXPECT_EQ(settings_.BaseNumber, 42) << way;
    EXPECT_TRUE(settings_.LeadingZeroes) << way;
    ++way;
  }
}

TEST_F(DialogTest, RenamePreviewShowsBaseCounterAndOwnExtension) {
  // The aggregate fills BaseName, BaseNumber and LeadingZeroes in that order. This starts the
  // counter at 7 with zero padding and no base name.
  settings_ = {"", 7, true};
  Trenamefrm dialog(&main_, *files_, settings_);
  dialog.Forminit();
  dialog.show();
  EXPECT_EQ(Find<QLabel>(&dialog, "lblcount")->text(), "4");
  EXPECT_EQ(Find<QLineEdit>(&dialog, "ednumber")->text(), "7");
  QTest::mouseClick(Find<QPushButton>(&dialog, "btnpreview"), Qt::LeftButton);
  EXPECT_EQ(previewColumn(dialog, 0), (QStringList{"a.txt", "b.jpg", "img_001.JPG", "README"}));
  // With leading zeroes, the counter is padded to five digits, goes up by one per file in list
  // order and keeps each file's own extension. README has no extension, so its new name is just
  // "00010".
  EXPECT_EQ(previewColumn(dialog, 1),
            (QStringList{"00007.txt", "00008.jpg", "00009.JPG", "00010"}));

  // Once shown, the preview follows every input at once; "Reset" empties everything, and the
  // grid stays empty until the next press.
  Find<QLineEdit>(&dialog, "edname")->setText("x");
  // After the first Preview press, each change to a field rebuilds the grid without another press.
  EXPECT_EQ(previewColumn(dialog, 1).first(), "x00007.txt");
  Find<QLineEdit>(&dialog, "ednumber")->setText("12");
  EXPECT_EQ(previewColumn(dialog, 1).first(), "x00012.txt");
  Find<QCheckBox>(&dialog, "ckleading")->setChecked(false);
  EXPECT_EQ(previewColumn(dialog, 1), (QStringList{"x12.txt", "x13.jpg", "x14.JPG", "x15"}));
  // A counter "Preview" would refuse empties the grid until it is back in range.
  Find<QLineEdit>(&dialog, "ednumber")->setText("0");
  EXPECT_EQ(dialog.preview().rowCount(), 0);
  Find<QLineEdit>(&dialog, "ednumber")->setText("3");
  EXPECT_EQ(previewColumn(dialog, 1).first(), "x3.txt");
  // Reset also writes the counter back to the settings at once, as the check on
  // settings_.BaseNumber shows, without waiting for the dialog to close.
  QTest::mouseClick(Find<QPushButton>(&dialog, "btnreset"), Qt::LeftButton);
  EXPECT_EQ(Find<QLineEdit>(&dialog, "edname")->text(), "");
  EXPECT_EQ(Find<QLineEdit>(&dialog, "ednumber")->text(), "1");
  EXPECT_FALSE(Find<QCheckBox>(&dialog, "ckleading")->isChecked());
  EXPECT_EQ(dialog.preview().rowCount(), 0);
  EXPECT_EQ(settings_.BaseNumber, 1);
  Find<QLineEdit>(&dialog, "edname")->setText("y");
  // After Reset the grid no longer follows the inputs, so typing leaves it empty.
  EXPECT_EQ(dialog.preview().rowCount(), 0);
  dialog.close();
}

// A plan worked out off the window's thread: while it is, the grid keeps the whole plan it
// showed, marked as updating, and it then shows the new plan whole; a plan overtaken by newer
// inputs is never shown.
TEST_F(DialogTest, ThePreviewKeepsItsPlanWholeUntilTheNextIsReady) {
  Trenamefrm dialog(&main_, *files_, settings_);
  dialog.Forminit();
  dialog.show();
  dialog.setBackgroundFrom(0);
  // Waits until the dialog reports that no plan is being worked out.
  const auto settle = [&] { testing::Eventually([&] { return !dialog.PreviewUpdating(); }); };
  QTest::mouseClick(Find<QPushButton>(&dialog, "btnpreview"), Qt::LeftButton);
  settle();
  ASSERT_FALSE(dialog.PreviewUpdating());
  const QStringList shown = previewColumn(dialog, 1);
  EXPECT_EQ(shown, (QStringList{"1.txt", "2.jpg", "3.JPG", "4"}));

  // Each plan waits until the test lets it go, or until it is given up.
  std::mutex mutex;
  // A condition_variable_any is needed here, because the wait that takes a std::stop_token exists
  // only on that type.
  std::condition_variable_any changed;
  int started = 0;
  bool go = false;
  // The hook runs at the start of each plan job. It counts the start, wakes the test, then blocks
  // until go is set or the job's stop token is requested.
  dialog.setBeforePlanJob([&](std::stop_token stop) {
    std::unique_lock lock(mutex);
    ++started;
    changed.notify_all();
    changed.wait(lock, stop, [&] { return go; });
  });
  const auto startedCount = [&] {
    const std::lock_guard lock(mutex);
    return started;
  };
  auto* name = Find<QLineEdit>(&dialog, "edname");
  QTest::keyClicks(name, "x");
  // Typing "x" starts the first plan, which is held in the hook.
  testing::Eventually([&] { return startedCount() == 1; });
  ASSERT_EQ(startedCount(), 1);
  // The second key press starts a second plan while the first is still held. That makes the first
  // plan the overtaken one, which must never reach the grid.
  QTest::keyClicks(name, "y");
  testing::Eventually([&] { return startedCount() == 2; });
  ASSERT_EQ(startedCount(), 2);
  EXPECT_TRUE(dialog.PreviewUpdating());
  // While both plans are held, the grid still shows the earlier names in full, drawn in italics to
  // mark it as updating.
  EXPECT_EQ(previewColumn(dialog, 1), shown);
  const QAbstractItemModel& grid = dialog.preview();
  EXPECT_TRUE(grid.data(grid.index(0, 1), Qt::FontRole).value<QFont>().italic());
  {
    const std::lock_guard lock(mutex);
    // go is set under the mutex so that a job checking the predicate cannot miss it between its
    // check and its wait.
    go = true;
  }
  changed.notify_all();
  settle();
  ASSERT_FALSE(dialog.PreviewUpdating());
  // Only the plan for "xy" appears; no grid state ever built from "x" alone is left behind.
  EXPECT_EQ(previewColumn(dialog, 1), (QStringList{"xy1.txt", "xy2.jpg", "xy3.JPG", "xy4"}));
  EXPECT_FALSE(grid.data(grid.index(0, 1), Qt::FontRole).value<QFont>().italic());
  // The plan the dialog hands on agrees with what the grid shows.
  EXPECT_EQ(dialog.Plan().newName(0), "xy1.txt");
  dialog.close();
}

TEST_F(DialogTest, RenamePreviewCountsPastTheTopOfThe32BitRange) {
  Trenamefrm dialog(&main_, *files_, settings_);
  dialog.Forminit();
  // The counter starts at the largest value the eight-character edit takes.
  Find<NumericEdit>(&dialog, "ednumber")->setText("99999999");
  QTest::mouseClick(Find<QPushButton>(&dialog, "btnpreview"), Qt::LeftButton);
  // The second file's counter grows to nine digits. The preview does not cap it at the width of
  // the field.
  EXPECT_EQ(previewColumn(dialog, 1).mid(0, 2), (QStringList{"99999999.txt", "100000000.jpg"}));
}

TEST_F(DialogTest, RenamePreviewWarnsWhenTheCounterIsOutOfRange) {
  Trenamefrm dialog(&main_, *files_, settings_);
  dialog.Forminit();
  dialog.show();
  // Each of these start values reads as a value below 1: "" and "-" read as 0.
  for (const char* start : {"0", "", "-", "-5"}) {
    Find<NumericEdit>(&dialog, "ednumber")->setText(start);
    BoxSeen seen;
    // The answer is set up before the click, because the modal box comes up during the click.
    testing::AnswerBox("OK", &seen);
    QTest::mouseClick(Find<QPushButton>(&dialog, "btnpreview"), Qt::LeftButton);
    EXPECT_EQ(seen.caption, "Warning") << start;
    EXPECT_EQ(seen.text, "Please enter a number between 1 and 99999999") << start;
    EXPECT_EQ(dialog.preview().rowCount(), 0) << start;
  }
  dialog.close();
}

// Only a first-position sign is kept, and it counts toward the eight characters. In "5-3" and
// "--1" the later minus is dropped. A ninth digit is dropped too, and a lone sign or empty text
// reads as 0.
TEST(NumericEdit, TakesDigitsAndOneLeadingSignUpToEightCharacters) {
  const struct {
    const char* typed;
    const char* text;
    qint32 value;
  } cases[] = {
      {"123", "123", 123}, {"-5", "-5", -5},
      {"+7", "+7", 7},     {"", "", 0},
      {"-", "-", 0},       {"1a2b", "12", 12},
      {"5-3", "53", 53},   {"123456789", "12345678", 12345678},
      {"--1", "-1", -1},
  };
  for (const auto& c : cases) {
    NumericEdit edit;
    QTest::keyClicks(&edit, c.typed);
    EXPECT_EQ(edit.text(), QString::fromLatin1(c.text)) << c.typed;
    EXPECT_EQ(edit.value(), c.value) << c.typed;
  }
}

// Values below 1, empty text included, are drawn in red. From 1 up to the eight-digit maximum the
// palette's normal text colour is used.
TEST(NumericEdit, ShowsValuesBelowTheMinimumInRed) {
  NumericEdit edit;
  const QColor normal = QPalette().color(QPalette::Text);
  const struct {
    const char* text;
    QColor ink;
  } cases[] = {{"0", Qt::red}, {"-3", Qt::red}, {"", Qt::red}, {"1", normal}, {"99999999", normal}};
  for (const auto& c : cases) {
    edit.setText(c.text);
    EXPECT_EQ(edit.palette().color(QPalette::Text), c.ink) << c.text;
  }
  EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

// "IMG" matches the lowercase "img" in img_001.JPG, and the ".JPG" extension is kept as it was.
// Names without a match come through unchanged.
TEST_F(DialogTest, ReplacePreviewKeepsTheExtension) {
  Treplacefrm dialog(&main_, *files_);
  dialog.Forminit();
  QTest::keyClicks(Find<QLineEdit>(&dialog, "edsearchname"), "IMG");
  QTest::keyClicks(Find<QLineEdit>(&dialog, "edreplacename"), "Holiday");
  QTest::mouseClick(Find<QPushButton>(&dialog, "btnpreview"), Qt::LeftButton);
  EXPECT_EQ(previewColumn(dialog, 1), (QStringList{"a.txt", "b.jpg", "Holiday_001.JPG", "README"}));
  QTest::mouseClick(Find<QPushButton>(&dialog, "btnreset"), Qt::LeftButton);
  EXPECT_EQ(Find<QLineEdit>(&dialog, "edsearchname")->text(), "");
  EXPECT_EQ(dialog.preview().rowCount(), 0);
}

TEST_F(DialogTest, ExtensionFieldTakesTwentyCharactersAtMost) {
  Trenameextensionfrm dialog(&main_, *files_);
  dialog.Forminit();
  auto* field = Find<QLineEdit>(&dialog, "edname");
  // 27 characters are typed and only the first 20 are kept.
  QTest::keyClicks(field, ".abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(field->text().size(), 20);
  field->setText(".txt");
  QTest::mouseClick(Find<QPushButton>(&dialog, "btnpreview"), Qt::LeftButton);
  // The new extension replaces each old one, including the uppercase .JPG, and is added to README,
  // which had none.
  EXPECT_EQ(previewColumn(dialog, 1), (QStringList{"a.txt", "b.txt", "img_001.txt", "README.txt"}));
  // This dialog has no Reset button at all.
  EXPECT_EQ(Find<QPushButton>(&dialog, "btnreset"), nullptr);
}

TEST_F(DialogTest, TabOrderFollowsTheLayout) {
  EveryWindow w(&main_, *files_, settings_);
  const struct {
    QDialog* dialog;
    QStringList order;
  } cases[] = {
      {&w.rename,
       {"edname", "ednumber", "lvpreview", "btnpreview", "btnclose", "ckleading", "btnreset",
        "btnrename"}},
      {&w.replace, {"edsearchname", "edreplacename", "btnpreview", "btnrename", "btnclose"}},
      {&w.extension, {"edname", "lvpreview", "btnpreview", "btnclose", "btnrename"}},
      {&w.changeCase, {"rbuppercase", "rblowercase", "btnok", "btncancel"}},
  };
  for (const auto& c : cases) {
    QWidget* first = Find<QWidget>(c.dialog, c.order.first().toLatin1().constData());
    QStringList seen{first->objectName()};
    // The walk follows the focus chain from the first control until it comes back round. The limit
    // of 20 ends it if the chain never returns, and only tab-reachable, named, non-internal
    // widgets are recorded.
    for (QWidget* w = first->nextInFocusChain(); w != first && seen.size() < 20;
         w = w->nextInFocusChain())
      if (w->focusPolicy() & Qt::TabFocus && !w->objectName().startsWith("qt_") &&
          !w->objectName().isEmpty())
        seen << w->objectName();
    EXPECT_EQ(seen, c.order) << c.dialog->windowTitle().toStdString();
  }
}

// A new dialog starts on uppercase. Cancel leaves it unconfirmed; only OK confirms, here with
// lowercase chosen.
TEST_F(DialogTest, ChangeCaseStartsOnUppercaseAndConfirmsOnlyByOk) {
  {
    Tchangecasefrm dialog(&main_, *files_);
    EXPECT_TRUE(Find<QRadioButton>(&dialog, "rbuppercase")->isChecked());
    dialog.show();
    QTest::mouseClick(Find<QPushButton>(&dialog, "btncancel"), Qt::LeftButton);
    EXPECT_FALSE(dialog.Confirmed());
  }
  Tchangecasefrm dialog(&main_, *files_);
  dialog.show();
  Find<QRadioButton>(&dialog, "rblowercase")->setChecked(true);
  QTest::mouseClick(Find<QPushButton>(&dialog, "btnok"), Qt::LeftButton);
  EXPECT_TRUE(dialog.Confirmed());
  EXPECT_FALSE(dialog.upperCaseChosen());
}

TEST_F(DialogTest, ConflictWindowListsACopyOfTheLines) {
  Terrorfrm window(&main_);
  QStringList lines{"/p/a.png -> /p/a.gif"};
  window.FormInit(lines);
  // Adding a line after FormInit does not reach the list, which still holds one row.
  lines << "changed later";
  auto* list = Find<QListView>(&window, "ListBox1");
  const QAbstractItemModel* model = list->model();
  ASSERT_EQ(model->rowCount(), 1);
  EXPECT_EQ(model->data(model->index(0, 0)).toString(), "/p/a.png -> /p/a.gif");
  // The conflict window is a tool window, and each line is drawn 15 pixels high.
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::Tool));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(list->visualRect(model->index(0, 0)).height(), 15);
}

// Every line of the report shows whole, however long and in whatever script, the list scrolls
// sideways to the longest, and the user selects lines and copies them: Ctrl+C the selected ones,
// Ctrl+A all of them.
TEST_F(DialogTest, TheReportShowsEveryLineWholeAndCopiesTheSelectedLines) {
  const QString folder = QStringLiteral("/media/card/DCIM/100CANON/");
  // The second line is made very long, with 180 'W's, so the list must scroll sideways. The others
  // mix letter pairs, accented and non-Latin scripts, and combining marks, to test full width in
  // each.
  const QStringList lines{
      QStringLiteral("/a -> /b (already exists)"),
      folder + "IMG_0001.JPG -> " + folder + QString(180, u'W') + ".JPG (the disk is full)",
      QStringLiteral("AVAVAV To Yo WAVE LT ffi ffl -> Type (already exists)"),
      QString::fromUtf8(
          "R\xc3\xa9sum\xc3\xa9 \xc3\x89T\xc3\x89 \xc3\xa0\xc3\xa8 -> x (not allowed)"),
      QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e.jpg -> "
                        "\xe6\x97\xa5\xe6\x9c\xac.jpg (no longer there)"),
      QString::fromUtf8("e\xcc\x81 \xf0\x9f\x98\x80\xf0\x9f\x98\x80.png -> a.png"),
      QStringLiteral("The run was stopped: 1 file was left as it was."),
  };
  Terrorfrm window(&main_);
  window.FormInit(QStringLiteral("Some files could not be renamed"), lines);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* list = Find<QListView>(&window, "ListBox1");
  const QAbstractItemModel* model = list->model();
  // Waits until the last row has been laid out, so that every row's rectangle can be measured.
  QTRY_VERIFY(!list->visualRect(model->index(lines.size() - 1, 0)).isEmpty());
  // The text of an item starts and ends this far inside it.
  const int margins =
      2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
  const QFontMetrics metrics(list->font());
  for (int row = 0; row < lines.size(); ++row) {
    const QRect line = list->visualRect(model->index(row, 0));
    // A row at least as wide as its text plus margins shows the line whole, with no elision.
    EXPECT_GE(line.width(), metrics.horizontalAdvance(lines[row]) + margins)
        << lines[row].toStdString();
    EXPECT_EQ(line.height(), 15);
  }
  // The scroll range must reach at least as far as the longest line, the second one.
  EXPECT_GE(list->horizontalScrollBar()->maximum(),
            metrics.horizontalAdvance(lines[1]) - list->viewport()->width());

  list->setFocus();
  const auto clickRow = [list, model](int row, Qt::KeyboardModifiers keys) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, keys,
                      list->visualRect(model->index(row, 0)).topLeft() + QPoint(5, 5));
  };
  list->scrollToTop();
  // Row 4 is clicked first and row 1 is added with Ctrl. The clipboard still lists row 1 before
  // row 4, so copying follows the list's order, not the click order.
  clickRow(4, Qt::NoModifier);
  clickRow(1, Qt::ControlModifier);
  QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), lines[1] + "\n" + lines[4]);
  QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
  // Ctrl+A selects every row. The copy joins the lines with newlines and adds no trailing newline.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), lines.join('\n'));
}

}  // namespace
}  // namespace velloran
