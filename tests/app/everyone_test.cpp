// Velloran without a mouse, through a screen reader and on a small screen: the actions menu from
// the keyboard, a whole rename by keys alone, a name for every control, the keyboard focus
// visible wherever it goes, and a window that fits a screen smaller than its minimum.
#include "app/Unit1.h"
#include "tests/support/window.h"
#include "tests/support/windows.h"
#include "widgets/filelist.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace velloran {
namespace {

using testing::BoxSeen;
using testing::Find;
using testing::WhenModal;
using Names = QList<QByteArray>;

// A key pressed and released where the keyboard focus is.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
}

class EveryoneTest : public testing::WindowTest {
 protected:
  TForm1& openActive() {
    TForm1& form = open();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    // Room below the window for the menu to open where it belongs.
    form.move(0, 0);
    return form;
  }
  QPushButton* actions() { return Find<QPushButton>(form_.get(), "btnrename"); }
  // Tabs to the file list from wherever the focus starts.
  void tabToFiles() {
    for (int i = 0; i < 20 && QApplication::focusWidget() != &files(); ++i) Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &files());
  }
};

// --- The actions menu from the keyboard -----------------------------------------------------

TEST_F(EveryoneTest, ActionsOpensItsMenuFromTheKeyboardAndForAssistiveTechnology) {
  folder_.create("a.txt");
  openActive();
  const struct {
    const char* way;
    std::function<void()> open;
  } ways[] = {
      {"Space on Actions...",
       [this] {
         actions()->setFocus();
         Press(Qt::Key_Space);
       }},
      {"Return on Actions...",
       [this] {
         actions()->setFocus();
         Press(Qt::Key_Return);
       }},
      {"Enter on Actions...",
       [this] {
         actions()->setFocus();
         Press(Qt::Key_Enter);
       }},
      {"the menu key in the file list",
       [this] {
         files().setFocus();
         Press(Qt::Key_Menu);
       }},
      {"Shift+F10 in the file list",
       [this] {
         files().setFocus();
         Press(Qt::Key_F10, Qt::ShiftModifier);
       }},
      {"the accessible press action",
       [this] {
         QAccessibleInterface* button = QAccessible::queryAccessibleInterface(actions());
         ASSERT_NE(button->actionInterface(), nullptr);
         EXPECT_TRUE(button->actionInterface()->actionNames().contains(
             QAccessibleActionInterface::pressAction()));
         button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
       }},
  };
  files().SelectAll();
  for (const auto& way : ways) {
    way.open();
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }))
        << way.way;
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << way.way;
    // Where the mouse opens it, with the first action ready for Return.
    EXPECT_EQ(menu->pos(), actions()->mapToGlobal(QPoint(0, actions()->height()))) << way.way;
    ASSERT_NE(menu->activeAction(), nullptr) << way.way;
    EXPECT_EQ(menu->activeAction()->objectName(), "SimpleRenamebyNameand1") << way.way;
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
  }
  // The mouse still opens it, with nothing made active.
  QTest::mousePress(actions(), Qt::LeftButton);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->activeAction(), nullptr);
  menu->close();
  EXPECT_EQ(folder_.names(), Names{"a.txt"});
}

TEST_F(EveryoneTest, TheKeyboardGetsTheSameWarningAsTheMouseWhenNothingIsSelected) {
  folder_.create("a.txt");
  openActive();
  BoxSeen seen;
  testing::AnswerBox("OK", &seen);
  actions()->setFocus();
  Press(Qt::Key_Space);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !seen.caption.isEmpty(); }));
  EXPECT_EQ(seen.caption, "Warning");
  EXPECT_EQ(seen.text, "Please select the file(s) for the selected action.");
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The whole way from the file list to the renamed files with keys alone: Ctrl+A, the menu key,
// Return on the first action, then Tab, Space and typing through the dialog.
TEST_F(EveryoneTest, ARenameByNumberNeedsNoMouse) {
  for (const char* name : {"IMG_0001.jpg", "IMG_0002.jpg", "notes.txt"}) folder_.create(name);
  openActive();
  tabToFiles();
  Press(Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(files().GetSelCount(), 3);
  QList<std::pair<QByteArray, QByteArray>> previewed;
  bool padded = false;
  WhenModal(
      [&](QWidget* dialog) {
        // The dialog opens with the focus in its first field.
        auto* name = Find<QLineEdit>(dialog, "edname");
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == name; }));
        QTest::keyClicks(QApplication::focusWidget(), "Holiday ");
        Press(Qt::Key_Tab);  // the starting number
        Press(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "10");
        Press(Qt::Key_Tab);  // the grid
        Press(Qt::Key_Tab);  // "Preview"
        Press(Qt::Key_Space);
        Press(Qt::Key_Tab);  // "Close"
        Press(Qt::Key_Tab);  // "Leading Zeroes"
        Press(Qt::Key_Space);
        padded = Find<QCheckBox>(dialog, "ckleading")->isChecked();
        previewed = testing::PreviewRows(dialog);
        Press(Qt::Key_Tab);  // "Reset"
        Press(Qt::Key_Tab);  // "Rename"
        ASSERT_EQ(QApplication::focusWidget(), Find<QPushButton>(dialog, "btnrename"));
        Press(Qt::Key_Space);
      },
      form_.get());
  Press(Qt::Key_Menu);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QTest::keyClick(menu, Qt::Key_Return);
  EXPECT_TRUE(padded);
  EXPECT_EQ(previewed,
            (QList<std::pair<QByteArray, QByteArray>>{{"IMG_0001.jpg", "Holiday 00010.jpg"},
                                                      {"IMG_0002.jpg", "Holiday 00011.jpg"},
                                                      {"notes.txt", "Holiday 00012.txt"}}));
  EXPECT_EQ(folder_.names(),
            (Names{"Holiday 00010.jpg", "Holiday 00011.jpg", "Holiday 00012.txt"}));
  EXPECT_EQ(folder_.contents("Holiday 00012.txt"), "notes.txt");
}

// --- A screen reader ------------------------------------------------------------------------

// Every control a user can reach is spoken by a name; an edit field by its label's text.
TEST_F(EveryoneTest, EveryControlHasANameAndEachFieldIsSpokenByItsLabel) {
  for (const char* name : {"a.txt", "b.txt"}) folder_.create(name);
  TForm1& form = open();
  files().SelectAll();
  testing::AllDialogs dialogs(form);
  // A preview with marked rows: a.txt would take the name b.txt keeps.
  Find<QLineEdit>(&dialogs.replace, "edsearchname")->setText("a");
  Find<QLineEdit>(&dialogs.replace, "edreplacename")->setText("b");
  QTest::mouseClick(Find<QPushButton>(&dialogs.replace, "btnpreview"), Qt::LeftButton);
  QList<QWidget*> windows{&form};
  windows << dialogs.all();
  const QList<QAccessible::Role> named{QAccessible::PushButton,  QAccessible::CheckBox,
                                       QAccessible::RadioButton, QAccessible::EditableText,
                                       QAccessible::ComboBox,    QAccessible::List,
                                       QAccessible::Table,       QAccessible::Dialog};
  for (QWidget* window : windows) {
    // A screen reader meets a window once it is on the screen.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QStringList tree = testing::AccessibleTree(window);
    EXPECT_GT(tree.size(), 2) << window->objectName().toStdString();
    RecordProperty(window->objectName().toStdString(), tree.join(u'\n').toStdString());
    for (const QString& line : tree) {
      const QString role = line.trimmed().section(u' ', 0, 0);
      const bool needsName = std::any_of(named.begin(), named.end(), [&](QAccessible::Role r) {
        return role == QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(r));
      });
      if (needsName) {
        EXPECT_FALSE(line.contains(QStringLiteral("\"\""))) << line.toStdString();
      }
    }
  }
  const struct {
    QWidget* window;
    const char* field;
    const char* label;
  } fields[] = {
      {&dialogs.rename, "edname", "Label2"},        {&dialogs.rename, "ednumber", "Label3"},
      {&dialogs.replace, "edsearchname", "Label2"}, {&dialogs.replace, "edreplacename", "Label3"},
      {&dialogs.extension, "edname", "Label2"},     {&dialogs.rename, "lvpreview", "Label4"},
      {&dialogs.replace, "lvpreview", "Label4"},    {&dialogs.extension, "lvpreview", "Label4"},
  };
  for (const auto& f : fields) {
    QAccessibleInterface* field =
        QAccessible::queryAccessibleInterface(Find<QWidget>(f.window, f.field));
    EXPECT_EQ(field->text(QAccessible::Name), Find<QLabel>(f.window, f.label)->text()) << f.field;
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&files())->text(QAccessible::Name), "Files");
}

// --- The keyboard focus ---------------------------------------------------------------------

// Tab walks each window's controls; every one looks different while it has the focus.
TEST_F(EveryoneTest, TheKeyboardFocusShowsOnEveryControl) {
  for (const char* name : {"a.txt", "b.txt"}) folder_.create(name);
  TForm1& form = openActive();
  files().SelectAll();
  testing::AllDialogs dialogs(form);
  // Rows in the grid, so that it has a current cell to show.
  QTest::mouseClick(Find<QPushButton>(&dialogs.rename, "btnpreview"), Qt::LeftButton);
  // Each window with the number of controls Tab reaches in it.
  const QList<std::pair<QWidget*, int>> windows{{&form, 9},
                                                {&dialogs.rename, 8},
                                                {&dialogs.replace, 5},
                                                {&dialogs.extension, 5},
                                                {&dialogs.changeCase, 3},
                                                {&dialogs.report, 2},
                                                {&dialogs.progress, 1}};
  for (const auto& [window, reached] : windows) {
    if (window != &form) window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* first = nullptr;
    for (QWidget* child : window->findChildren<QWidget*>())
      if (first == nullptr && (child->focusPolicy() & Qt::TabFocus) && child->isVisible())
        first = child;
    ASSERT_NE(first, nullptr);
    first->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == first; }));
    QMap<QWidget*, QImage> focused;
    for (int i = 0; i < 30; ++i) {
      Press(Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      ASSERT_TRUE(focus != nullptr && window->isAncestorOf(focus))
          << window->objectName().toStdString();
      if (focused.contains(focus)) break;
      focused.insert(focus, focus->grab().toImage());
    }
    Press(Qt::Key_Tab);
    for (auto it = focused.cbegin(); it != focused.cend(); ++it) {
      if (it.key()->hasFocus()) continue;
      EXPECT_NE(it.key()->grab().toImage(), it.value())
          << window->objectName().toStdString() << ": " << it.key()->objectName().toStdString();
    }
    EXPECT_EQ(focused.size(), reached) << window->objectName().toStdString();
    if (window != &form) window->hide();
  }
}

// --- Small screens --------------------------------------------------------------------------

TEST(SmallScreen, TheMinimumShrinksToAWorkAreaSmallerThanItAndHoldsOnAnyLarger) {
  const struct {
    QSize workArea;
    QSize minimum;
  } cases[] = {
      {{1280, 800}, {750, 550}}, {{750, 550}, {750, 550}},  {{700, 500}, {700, 500}},
      {{700, 1000}, {700, 550}}, {{1280, 480}, {750, 480}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MinimumOuterSize(c.workArea), c.minimum)
        << c.workArea.width() << "x" << c.workArea.height();
}

}  // namespace
}  // namespace velloran
