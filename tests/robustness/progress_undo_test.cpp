// Long runs and the way back: the progress window of a slow run and its "Cancel", and "Undo Last
// Rename" after every action, after a stopped run, and when the folder changed meanwhile. The
// runs are slowed down by a step before each file and timed by a clock the test moves on, so
// nothing sleeps. A run works on a thread of its own: the step hands itself to the UI thread,
// which has the window in hand, and the run waits for it.
#include "tests/support/window.h"

#include "dialogs/progress.h"
#include "files/paths.h"
#include "widgets/termination.h"

#include <unistd.h>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <csignal>

namespace velloran::testing {
namespace {

Names Numbered(int count) {
  Names names;
  for (int i = 0; i < count; ++i)
    names << "f" + QByteArray::number(i).rightJustified(2, '0') + ".txt";
  return names;
}

class ProgressUndoTest : public WindowTest {
 protected:
  // Each file of a run takes millisecondsPerFile on the run's clock; step runs before each, on
  // the UI thread, while the run waits.
  void slowRuns(qint64 millisecondsPerFile, std::function<void(qsizetype done)> step = {}) {
    clock_ = 0;
    form_->setRunHooks({[this, millisecondsPerFile, step](qsizetype done) {
                          clock_ += millisecondsPerFile;
                          if (step) OnUiThread([&] { step(done); });
                        },
                        [this] { return clock_; }});
  }
  Tprogressfrm* progressWindow() {
    auto* window = form_->findChild<Tprogressfrm*>();
    return window != nullptr && window->isVisible() ? window : nullptr;
  }
  QAction* undoItem() { return form_->findChild<QAction*>("UndoLastRename1"); }
  // Ctrl+Z in the main window; what the report window showed afterwards, if one opened, is in
  // undoReport_.
  void pressUndo() {
    // A window's keys reach its shortcuts only while it is the active window.
    QApplication::setActiveWindow(form_.get());
    CatchingReport(&undoReport_,
                   [this] { QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier); });
  }
  void renameByNumber(const char* base) {
    runAction("SimpleRenamebyNameand1", [base](QWidget* dialog) {
      Find<QLineEdit>(dialog, "edname")->setText(base);
      Click(dialog, "btnrename");
    });
  }

  qint64 clock_ = 0;
  ReportSeen undoReport_;
};

// A run longer than half a second shows how far it has come; "Cancel" stops it after the file
// in hand, and the report says how many files were left.
TEST_F(ProgressUndoTest, ASlowRunShowsItsProgressAndStopsOnCancel) {
  const Names made = Numbered(20);
  for (const QByteArray& name : made) folder_.create(name);
  open();
  selectAll();
  struct Seen {
    qsizetype done;
    bool shown;
    QString text;
    int bar;
  };
  QList<Seen> seen;
  slowRuns(100, [&](qsizetype done) {
    Tprogressfrm* window = progressWindow();
    seen.append({done, window != nullptr,
                 window ? Find<QLabel>(window, "lblprogress")->text() : QString(),
                 window ? Find<QProgressBar>(window, "pbprogress")->value() : -1});
    if (done == 8) Click(window, "btncancel");
  });
  renameByNumber("n");

  ASSERT_EQ(seen.size(), 9);
  // Files 0 to 4 take the first half second; from then on the window shows the files done.
  for (const Seen& step : seen) EXPECT_EQ(step.shown, step.done >= 5) << step.done;
  // Seen before each file: the files done up to the one before.
  EXPECT_EQ(seen[7].text, "Renaming 6 of 20 files");
  EXPECT_EQ(seen[7].bar, 300);
  EXPECT_EQ(progressWindow(), nullptr);

  Names after;
  for (int i = 0; i < 8; ++i) after << "n" + QByteArray::number(i + 1) + ".txt";
  after += made.mid(8);
  std::sort(after.begin(), after.end());
  EXPECT_EQ(folder_.names(), after);
  EXPECT_EQ(report_.caption, "Some files could not be renamed");
  EXPECT_EQ(report_.lines, QStringList{"The run was stopped: 12 files were left as they were."});
  // What was renamed can be taken back.
  EXPECT_TRUE(undoItem()->isEnabled());
  pressUndo();
  EXPECT_EQ(folder_.names(), made);
  EXPECT_FALSE(undoReport_.shown);
}

TEST_F(ProgressUndoTest, AShortRunShowsNoProgressWindow) {
  for (const QByteArray& name : Numbered(4)) folder_.create(name);
  open();
  selectAll();
  bool windowSeen = false;
  slowRuns(100, [&](qsizetype) { windowSeen = windowSeen || progressWindow() != nullptr; });
  renameByNumber("n");
  EXPECT_FALSE(windowSeen);
  EXPECT_EQ(folder_.names(), (Names{"n1.txt", "n2.txt", "n3.txt", "n4.txt"}));
  EXPECT_FALSE(report_.shown);
}

// Deletion can be stopped too: the files below the one in hand are deleted, the rest stay
// listed and selected.
TEST_F(ProgressUndoTest, ASlowDeletionStopsOnCancel) {
  const Names made = Numbered(20);
  for (const QByteArray& name : made) folder_.create(name);
  open();
  selectAll();
  slowRuns(100, [&](qsizetype done) {
    if (done == 6) Click(progressWindow(), "btncancel");
  });
  AnswerBox("&Yes");
  QTest::mouseClick(Find<QPushButton>(form_.get(), "btndelete"), Qt::LeftButton);
  EXPECT_EQ(folder_.names(), made.mid(0, 14));
  EXPECT_EQ(listed(), made.mid(0, 14));
  EXPECT_EQ(files().GetSelCount(), 14);
}

// Closing the window during a run stops the run after the file in hand, then closes as usual,
// settings saved.
TEST_F(ProgressUndoTest, ClosingDuringARunStopsItFirst) {
  const Names made = Numbered(10);
  for (const QByteArray& name : made) folder_.create(name);
  open();
  selectAll();
  slowRuns(100, [&](qsizetype done) {
    if (done == 7) form_->close();
  });
  renameByNumber("n");
  EXPECT_FALSE(form_->isVisible());
  EXPECT_FALSE(report_.shown);
  EXPECT_EQ(folder_.names(), (Names{"f07.txt", "f08.txt", "f09.txt", "n1.txt", "n2.txt", "n3.txt",
                                    "n4.txt", "n5.txt", "n6.txt", "n7.txt"}));
  EXPECT_TRUE(readSettings().contains("BaseName=n\n"));
}

// The same through a termination signal, which closes the progress window first: the run stops,
// and the window closes with no report left open over the files.
TEST_F(ProgressUndoTest, ATerminationSignalDuringARunStopsItAndClosesTheWindow) {
  const Names made = Numbered(10);
  for (const QByteArray& name : made) folder_.create(name);
  open();
  CloseOnTerminationSignal(form_.get());
  // Looked at when the window goes: a close asked while the progress window is still up is put
  // off until the run has stopped.
  struct ModalAtClose : QObject {
    bool closed = false;
    bool modalOpen = false;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Hide) {
        closed = true;
        QWidget* modal = QApplication::activeModalWidget();
        modalOpen = modalOpen || (modal != nullptr && modal->isVisible());
      }
      return false;
    }
  } watcher;
  form_->installEventFilter(&watcher);
  selectAll();
  slowRuns(100, [&](qsizetype done) {
    if (done != 7) return;
    std::raise(SIGTERM);
    // What the program's event loop does next: the signal's request is read, and the progress
    // window closed, before the run goes on.
    QCoreApplication::processEvents();
  });
  renameByNumber("n");
  Eventually([&] { return !form_->isVisible(); });
  EXPECT_FALSE(form_->isVisible());
  form_->removeEventFilter(&watcher);
  EXPECT_TRUE(watcher.closed);
  EXPECT_FALSE(watcher.modalOpen) << "the window closed under a modal window";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  const Names left = folder_.names();
  EXPECT_EQ(left.size(), made.size());
  EXPECT_TRUE(left.contains("n7.txt") && left.contains("f09.txt")) << left.join(' ').constData();
  EXPECT_TRUE(readSettings().contains("BaseName=n\n"));
}

struct UndoCase {
  const char* label;
  const char* item;
  std::function<void(QWidget*)> fill;
  const char* button;
  Names renamed;  // the folder after the action
};

class UndoEveryActionTest : public ProgressUndoTest,
                            public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoEveryActionTest, TakesEveryFileBackToItsOldName) {
  const UndoCase& c = GetParam();
  const Names original{"Beta.md", "alpha.txt", "gamma"};
  for (const QByteArray& name : original) folder_.create(name);
  open();
  EXPECT_FALSE(undoItem()->isEnabled());
  selectAll();
  runAction(c.item, [&c](QWidget* dialog) {
    c.fill(dialog);
    Click(dialog, c.button);
  });
  EXPECT_EQ(folder_.names(), c.renamed);
  EXPECT_TRUE(undoItem()->isEnabled());
  pressUndo();
  EXPECT_EQ(folder_.names(), original);
  for (const QByteArray& name : original) EXPECT_EQ(folder_.contents(name), name);
  EXPECT_EQ(listed(), (Names{"alpha.txt", "Beta.md", "gamma"}));
  // One step back only: a second Ctrl+Z does nothing.
  EXPECT_FALSE(undoItem()->isEnabled());
  pressUndo();
  EXPECT_EQ(folder_.names(), original);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, UndoEveryActionTest,
    ::testing::Values(UndoCase{"RenameByNumber",
                               "SimpleRenamebyNameand1",
                               [](QWidget* d) { Find<QLineEdit>(d, "edname")->setText("x"); },
                               "btnrename",
                               {"x1.txt", "x2.md", "x3"}},
                      UndoCase{"Replace",
                               "SearchandReplaceinSelectedFilenames1",
                               [](QWidget* d) {
                                 Find<QLineEdit>(d, "edsearchname")->setText("a");
                                 Find<QLineEdit>(d, "edreplacename")->setText("o");
                               },
                               "btnrename",
                               {"Beto.md", "gommo", "olpho.txt"}},
                      UndoCase{"ChangeCase",
                               "ChangeCaseofSelectedFiles1",
                               [](QWidget* d) {
                                 Find<QRadioButton>(d, "rbuppercase")->setChecked(true);
                               },
                               "btnok",
                               {"ALPHA.TXT", "BETA.MD", "GAMMA"}},
                      UndoCase{"ChangeExtension",
                               "RenameFileExtensions1",
                               [](QWidget* d) { Find<QLineEdit>(d, "edname")->setText(".bak"); },
                               "btnrename",
                               {"Beta.bak", "alpha.bak", "gamma.bak"}}),
    [](const ::testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.label); });

// A file that is gone, or whose old name another file has taken, keeps its current name and is
// reported; the others go back.
TEST_F(ProgressUndoTest, UndoSkipsAndReportsWhatChangedMeanwhile) {
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) folder_.create(name);
  open();
  selectAll();
  renameByNumber("n");
  ASSERT_EQ(folder_.names(), (Names{"n1.txt", "n2.txt", "n3.txt"}));
  ASSERT_EQ(unlink(folder_.pathOf("n2.txt").constData()), 0);
  folder_.create("c.txt", "came in between");
  pressUndo();
  EXPECT_EQ(folder_.names(), (Names{"a.txt", "c.txt", "n3.txt"}));
  EXPECT_EQ(folder_.contents("a.txt"), "a.txt");
  EXPECT_EQ(folder_.contents("c.txt"), "came in between");
  EXPECT_EQ(folder_.contents("n3.txt"), "c.txt");
  const QString path = QFile::decodeName(folder_.path());
  ASSERT_TRUE(undoReport_.shown);
  EXPECT_EQ(undoReport_.caption, "Some files could not be renamed");
  EXPECT_EQ(undoReport_.lines,
            (QStringList{path + "/n3.txt -> " + path + "/c.txt (already exists)",
                         path + "/n2.txt -> " + path + "/b.txt (no longer there)"}));
}

// The batch's files are no longer selected once it has run: "Actions..." still opens the menu
// while it can be undone, with only the undo to choose until files are selected again.
TEST_F(ProgressUndoTest, TheMenuOffersTheUndoWithNothingSelected) {
  for (const char* name : {"a.txt", "b.txt"}) folder_.create(name);
  open();
  selectAll();
  renameByNumber("n");
  ASSERT_EQ(folder_.names(), (Names{"n1.txt", "n2.txt"}));
  ASSERT_EQ(files().GetSelCount(), 0);
  QString warning;  // what a box said instead of a menu
  const auto openMenu = [this, &warning] {
    const auto stopAnswering = WhenModalUntilStopped([&warning](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        warning = box->text();
        box->done(0);
      }
    });
    QTest::mousePress(form_->findChild<QPushButton*>("btnrename"), Qt::LeftButton);
    stopAnswering();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  };
  const auto enabledItems = [](const QMenu& menu) {
    QStringList items;
    for (QAction* action : menu.actions())
      if (!action->isSeparator() && action->isEnabled()) items << action->objectName();
    return items;
  };

  QMenu* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(enabledItems(*menu), (QStringList{"UndoLastRename1", "Closethismenu1"}));
  menu->close();
  selectAll();
  menu = openMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(enabledItems(*menu),
            (QStringList{"SimpleRenamebyNameand1", "SearchandReplaceinSelectedFilenames1",
                         "ChangeCaseofSelectedFiles1", "RenameFileExtensions1", "UndoLastRename1",
                         "Closethismenu1"}));
  menu->close();
  files().SelectNone();
  menu = openMenu();
  ASSERT_NE(menu, nullptr);
  CatchingReport(&undoReport_, [menu] { menu->findChild<QAction*>("UndoLastRename1")->trigger(); });
  menu->close();
  EXPECT_EQ(folder_.names(), (Names{"a.txt", "b.txt"}));
  EXPECT_FALSE(undoReport_.shown);

  EXPECT_EQ(warning, "");

  // Nothing left to undo: the warning again, and no menu.
  EXPECT_EQ(openMenu(), nullptr);
  EXPECT_EQ(warning, "Please select the file(s) for the selected action.");
}

// Opened with nothing selected, the menu's arrow keys stop on its disabled actions too, as in
// the menus of other desktops: Down and Enter, or Enter twice, never run "Undo Last Rename",
// which runs from the keys only once they have reached it.
TEST_F(ProgressUndoTest, KeysInTheMenuOpenedWithNothingSelectedRunTheUndoOnlyOnceOnIt) {
  for (const char* name : {"a.txt", "b.txt"}) folder_.create(name);
  open();
  selectAll();
  renameByNumber("n");
  ASSERT_EQ(folder_.names(), (Names{"n1.txt", "n2.txt"}));
  ASSERT_EQ(files().GetSelCount(), 0);
  const struct {
    const char* keys;
    bool openedByKey;  // Enter on "Actions...", else the mouse
    QList<Qt::Key> pressed;
    bool undone;
  } cases[] = {
      {"Down, Enter", false, {Qt::Key_Down, Qt::Key_Return}, false},
      {"Enter, Enter", false, {Qt::Key_Return, Qt::Key_Return}, false},
      {"Down, Down, Enter", false, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, false},
      {"Up, Enter", false, {Qt::Key_Up, Qt::Key_Return}, false},  // "Close this menu"
      {"opened by Enter, Enter", true, {Qt::Key_Return}, false},
      {"opened by Enter, Down, Enter", true, {Qt::Key_Down, Qt::Key_Return}, false},
      {"Down five times, Enter",
       false,
       {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return},
       true},
  };
  auto* actions = form_->findChild<QPushButton*>("btnrename");
  for (const auto& c : cases) {
    // Once the undo ran, "Actions..." warns instead of opening the menu.
    const auto stopAnswering = WhenModalUntilStopped([](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) box->done(0);
    });
    if (c.openedByKey) {
      actions->setFocus();
      QTest::keyClick(actions, Qt::Key_Return);
    } else {
      QTest::mousePress(actions, Qt::LeftButton);
    }
    stopAnswering();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << c.keys;
    CatchingReport(&undoReport_, [&] {
      for (const Qt::Key key : c.pressed) QTest::keyClick(menu, key);
    });
    if (QApplication::activePopupWidget() == menu) menu->close();
    const Names expected = c.undone ? Names{"a.txt", "b.txt"} : Names{"n1.txt", "n2.txt"};
    EXPECT_EQ(folder_.names(), expected) << c.keys;
    EXPECT_EQ(undoItem()->isEnabled(), !c.undone) << c.keys;
  }
  EXPECT_FALSE(undoReport_.shown);
}

// Nothing to undo after a deletion in the batch's folder: Ctrl+Z then changes nothing. Once
// another folder is opened, the undo still takes the batch back in its own folder.
TEST_F(ProgressUndoTest, UndoIsForgottenWhenItsFilesAreDeletedNotWhenAnotherFolderIsOpened) {
  ASSERT_EQ(mkdir(folder_.pathOf("sub").constData(), 0755), 0);
  const struct {
    const char* label;
    bool undone;
    std::function<void()> change;
  } cases[] = {
      {"a deletion", false,
       [this] {
         files().SelectNone();
         files().setSelected(0, true);
         AnswerBox("&Yes");
         QTest::mouseClick(Find<QPushButton>(form_.get(), "btndelete"), Qt::LeftButton);
       }},
      {"another folder opened", true,
       [this] {
         auto* folders = Find<QAbstractItemView>(form_.get(), "folders");
         const QAbstractItemModel* model = folders->model();
         for (int row = 0; row < model->rowCount(); ++row) {
           const QModelIndex index = model->index(row, 0);
           if (!index.data(Qt::UserRole).toByteArray().endsWith("/sub")) continue;
           QTest::mouseClick(folders->viewport(), Qt::LeftButton, {},
                             folders->visualRect(index).center());
         }
         ASSERT_TRUE(files().Directory().endsWith("/sub"));
       }},
  };
  for (const auto& c : cases) {
    folder_.create("a.txt");
    folder_.create("b.txt");
    open();
    selectAll();
    renameByNumber("n");
    ASSERT_TRUE(undoItem()->isEnabled()) << c.label;
    c.change();
    EXPECT_EQ(undoItem()->isEnabled(), c.undone) << c.label;
    const Names before = folder_.names();
    pressUndo();
    if (c.undone)
      EXPECT_EQ(folder_.names(), (Names{"a.txt", "b.txt", "sub"})) << c.label;
    else
      EXPECT_EQ(folder_.names(), before) << c.label;
    EXPECT_FALSE(undoItem()->isEnabled()) << c.label;
    form_.reset();
    for (const QByteArray& name : folder_.names())
      if (name != "sub") unlink(folder_.pathOf(name).constData());
  }
}

// The folder the batch ran in was moved and another put at its path: Ctrl+Z changes nothing in
// either and says so, and the batch stays recorded: once the folder is back, Ctrl+Z takes it
// back.
TEST_F(ProgressUndoTest, UndoAfterTheFolderWasReplacedChangesNothing) {
  const QByteArray chosen = folder_.pathOf("chosen");
  const QByteArray other = folder_.pathOf("other");
  for (const QByteArray& path : {chosen, other}) ASSERT_EQ(mkdir(path.constData(), 0755), 0);
  folder_.create("chosen/a.txt");
  folder_.create("other/n1.txt", "other's");
  open(chosen);
  selectAll();
  renameByNumber("n");
  ASSERT_EQ(Snapshot(chosen).keys(), Names{"n1.txt"});
  ASSERT_EQ(rename(chosen.constData(), folder_.pathOf("moved").constData()), 0);
  ASSERT_EQ(rename(other.constData(), chosen.constData()), 0);
  BoxSeen seen;
  AnswerBox("OK", &seen);
  pressUndo();
  EXPECT_EQ(seen.text, "The folder " + QFile::decodeName(CleanFolderPath(chosen)) +
                           " was moved or replaced; nothing was changed.");
  EXPECT_EQ(Snapshot(folder_.pathOf("moved")).keys(), Names{"n1.txt"});
  EXPECT_EQ(Describe(chosen + "/n1.txt"), "other's");
  EXPECT_TRUE(undoItem()->isEnabled());
  ASSERT_EQ(rename(chosen.constData(), other.constData()), 0);
  ASSERT_EQ(rename(folder_.pathOf("moved").constData(), chosen.constData()), 0);
  pressUndo();
  EXPECT_EQ(Snapshot(chosen).keys(), Names{"a.txt"});
  EXPECT_EQ(Describe(other + "/n1.txt"), "other's");
  EXPECT_FALSE(undoItem()->isEnabled());
}

// A batch run in a folder that was moved away during the run can't be taken back from the list,
// and the batch before it is no longer the last one: nothing is left to undo, even once the
// folder is back at its path.
TEST_F(ProgressUndoTest, ABatchWhoseFolderMovedDuringTheRunLeavesNothingToUndo) {
  const QByteArray chosen = folder_.pathOf("chosen");
  const QByteArray other = folder_.pathOf("other");
  const QByteArray moved = folder_.pathOf("moved");
  for (const QByteArray& path : {chosen, other}) ASSERT_EQ(mkdir(path.constData(), 0755), 0);
  folder_.create("chosen/a.txt");
  folder_.create("chosen/b.txt");
  open(chosen);
  selectAll();
  renameByNumber("n");
  ASSERT_TRUE(undoItem()->isEnabled());

  slowRuns(1, [&](qsizetype done) {
    if (done != 1) return;
    ASSERT_EQ(rename(chosen.constData(), moved.constData()), 0);
    ASSERT_EQ(rename(other.constData(), chosen.constData()), 0);
  });
  selectAll();
  renameByNumber("m");
  ASSERT_EQ(Snapshot(moved).keys(), (Names{"m1.txt", "m2.txt"}));
  ASSERT_EQ(rename(chosen.constData(), other.constData()), 0);
  ASSERT_EQ(rename(moved.constData(), chosen.constData()), 0);
  EXPECT_FALSE(undoItem()->isEnabled());
  pressUndo();
  EXPECT_EQ(Snapshot(chosen).keys(), (Names{"m1.txt", "m2.txt"}));
}

}  // namespace
}  // namespace velloran::testing
