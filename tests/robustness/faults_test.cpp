// The folder or its files change while the user looks at a dialog, or the folder cannot be
// written at all: every action then refuses or skips what it cannot do, and no file is lost.
#include "tests/support/window.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <cerrno>

namespace velloran::testing {
namespace {

struct FolderAction {
  const char* name;
  const char* item;
  std::function<void(QWidget*)> fill;
  const char* actionButton;
};

const FolderAction kActions[] = {
    {"number", "SimpleRenamebyNameand1",
     [](QWidget* d) { Find<QLineEdit>(d, "edname")->setText("n"); }, "btnrename"},
    {"replace", "SearchandReplaceinSelectedFilenames1",
     [](QWidget* d) {
       Find<QLineEdit>(d, "edsearchname")->setText("a");
       Find<QLineEdit>(d, "edreplacename")->setText("z");
     },
     "btnrename"},
    {"case", "ChangeCaseofSelectedFiles1",
     [](QWidget* d) { Find<QRadioButton>(d, "rbuppercase")->setChecked(true); }, "btnok"},
    {"extension", "RenameFileExtensions1",
     [](QWidget* d) { Find<QLineEdit>(d, "edname")->setText(".new"); }, "btnrename"},
};

const Names kFiles = {"a.txt", "b.txt", "c.txt"};

class FaultTest : public WindowTest {
 protected:
  // A folder "chosen" inside folder_ holding kFiles.
  QByteArray makeChosen() {
    const QByteArray chosen = folder_.pathOf("chosen");
    EXPECT_EQ(mkdir(chosen.constData(), 0755), 0);
    for (const QByteArray& name : kFiles) folder_.create("chosen/" + name);
    return chosen;
  }
  void pressDelete() {
    QTest::mouseClick(Find<QPushButton>(form_.get(), "btndelete"), Qt::LeftButton);
  }
};

// What another program does to the listed folder while the user looks at a dialog or at the
// delete question. "other" is a folder beside it holding files of the same names.
struct FolderChange {
  const char* name;
  std::function<void(const QByteArray& chosen, const QByteArray& elsewhere,
                     const QByteArray& other)>
      make;
  // Which folder's files the list shows afterwards: what the path leads to now.
  bool pathLeadsToOther;
};

const FolderChange kFolderChanges[] = {
    {"renamed away",
     [](const QByteArray& chosen, const QByteArray& elsewhere, const QByteArray&) {
       ASSERT_EQ(rename(chosen.constData(), elsewhere.constData()), 0);
     },
     false},
    {"replaced by another folder",
     [](const QByteArray& chosen, const QByteArray& elsewhere, const QByteArray& other) {
       ASSERT_EQ(rename(chosen.constData(), elsewhere.constData()), 0);
       ASSERT_EQ(rename(other.constData(), chosen.constData()), 0);
     },
     true},
    {"replaced by a link to another folder",
     [](const QByteArray& chosen, const QByteArray& elsewhere, const QByteArray& other) {
       ASSERT_EQ(rename(chosen.constData(), elsewhere.constData()), 0);
       ASSERT_EQ(symlink(other.constData(), chosen.constData()), 0);
     },
     true},
};

class FolderChangeTest : public FaultTest {
 protected:
  void SetUp() override {
    FaultTest::SetUp();
    chosen_ = makeChosen();
    elsewhere_ = folder_.pathOf("elsewhere");
    other_ = folder_.pathOf("other");
    ASSERT_EQ(mkdir(other_.constData(), 0755), 0);
    for (const QByteArray& name : kFiles) folder_.create("other/" + name);
  }
  // Neither the folder the user saw nor the one now at its path lost or changed a file; the
  // box said why nothing happened, and the list shows what the path leads to now.
  void expectNothingChanged(const FolderChange& change, const QList<BoxSeen>& seen,
                            const std::string& label) {
    ASSERT_EQ(seen.size(), 1) << label;
    EXPECT_EQ(seen[0].caption, "Error") << label;
    EXPECT_EQ(seen[0].text, "The folder " + QFile::decodeName(chosen_) +
                                " was moved or replaced; nothing was changed.")
        << label;
    EXPECT_EQ(seen[0].buttons, QStringList{"OK"}) << label;
    // The other folder is where it was, or at the path now.
    const QByteArray otherNow = Describe(other_) == "<folder>" ? other_ : chosen_;
    for (const QByteArray& name : kFiles) {
      EXPECT_EQ(Describe(elsewhere_ + '/' + name), "chosen/" + name) << label;
      EXPECT_EQ(Describe(otherNow + '/' + name), "other/" + name) << label;
    }
    EXPECT_EQ(Snapshot(elsewhere_).keys(), kFiles) << label;
    EXPECT_EQ(Snapshot(otherNow).keys(), kFiles) << label;
    EXPECT_EQ(listed(), change.pathLeadsToOther ? kFiles : Names{}) << label;
    EXPECT_EQ(files().GetSelCount(), 0) << label;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << label;
  }

  QByteArray chosen_;
  QByteArray elsewhere_;
  QByteArray other_;
};

class FolderChangeWhileDialogTest : public FolderChangeTest,
                                    public ::testing::WithParamInterface<FolderChange> {};

// Between the listing and the run another program moves the folder and may put another one (or
// a link to one) at its path: no action changes a file in either, and the user is told.
TEST_P(FolderChangeWhileDialogTest, NoActionTouchesEitherFolder) {
  const FolderChange& change = GetParam();
  for (const FolderAction& action : kActions) {
    const std::string label = std::string(change.name) + ", " + action.name;
    open(chosen_);
    selectAll();
    QList<BoxSeen> seen;
    runAction(action.item, [&](QWidget* dialog) {
      action.fill(dialog);
      change.make(chosen_, elsewhere_, other_);
      AnswerBoxes({"OK"}, &seen, dialog);
      Click(dialog, action.actionButton);
    });
    expectNothingChanged(change, seen, label);
    form_.reset();
    // Put the folders back as they were for the next action: a link goes, another folder at
    // the path goes back to its own place.
    if (unlink(chosen_.constData()) != 0 && Describe(chosen_) == "<folder>") {
      ASSERT_EQ(rename(chosen_.constData(), other_.constData()), 0) << label;
    }
    ASSERT_EQ(rename(elsewhere_.constData(), chosen_.constData()), 0) << label;
  }
}

TEST_P(FolderChangeWhileDialogTest, DeleteRemovesNothingFromEitherFolder) {
  const FolderChange& change = GetParam();
  open(chosen_);
  selectAll();
  QList<BoxSeen> seen;
  WhenModal([&](QWidget* confirm) {
    change.make(chosen_, elsewhere_, other_);
    AnswerBoxes({"OK"}, &seen, confirm);
    for (QAbstractButton* button : qobject_cast<QMessageBox*>(confirm)->buttons())
      if (button->text() == "&Yes") button->click();
  });
  pressDelete();
  expectNothingChanged(change, seen, change.name);
}

INSTANTIATE_TEST_SUITE_P(Changes, FolderChangeWhileDialogTest, ::testing::ValuesIn(kFolderChanges),
                         [](const ::testing::TestParamInfo<FolderChange>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

// A folder deleted with its files while a dialog is open: nothing to rename, the user is told,
// and the list is empty.
TEST_F(FaultTest, FolderDeletedWhileADialogIsOpen) {
  for (const FolderAction& action : kActions) {
    const QByteArray chosen = makeChosen();
    open(chosen);
    selectAll();
    QList<BoxSeen> seen;
    runAction(action.item, [&](QWidget* dialog) {
      action.fill(dialog);
      for (const QByteArray& name : kFiles) unlink((chosen + '/' + name).constData());
      ASSERT_EQ(rmdir(chosen.constData()), 0);
      AnswerBoxes({"OK"}, &seen, dialog);
      Click(dialog, action.actionButton);
    });
    ASSERT_EQ(seen.size(), 1) << action.name;
    EXPECT_TRUE(seen[0].text.endsWith(" was moved or replaced; nothing was changed."))
        << action.name;
    EXPECT_TRUE(Snapshot(folder_.path()).isEmpty()) << action.name;
    EXPECT_TRUE(listed().isEmpty()) << action.name;
    form_.reset();
  }
}

TEST_F(FaultTest, FileDeletedOrNameTakenBetweenPreviewAndRun) {
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) folder_.create(name);
  open();
  selectAll();
  runAction("SimpleRenamebyNameand1", [this](QWidget* dialog) {
    Click(dialog, "btnpreview");
    ASSERT_EQ(PreviewRows(dialog).size(), 4);
    ASSERT_EQ(unlink(folder_.pathOf("b.txt").constData()), 0);
    folder_.create("4.txt", "came in between");
    Click(dialog, "btnrename");
  });
  // The counter still advances past the file that is gone; d.txt finds 4.txt taken.
  EXPECT_EQ(folder_.names(), (Names{"1.txt", "3.txt", "4.txt", "d.txt"}));
  EXPECT_EQ(folder_.contents("3.txt"), "c.txt");
  EXPECT_EQ(folder_.contents("4.txt"), "came in between");
  EXPECT_EQ(listed(), (Names{"1.txt", "3.txt", "4.txt", "d.txt"}));
}

TEST_F(FaultTest, FileDeletedBeforeAnExtensionChangeIsNoConflict) {
  for (const char* name : {"a.jpg", "b.jpg"}) folder_.create(name);
  open();
  selectAll();
  runAction("RenameFileExtensions1", [this](QWidget* dialog) {
    Find<QLineEdit>(dialog, "edname")->setText(".png");
    Click(dialog, "btnpreview");
    ASSERT_EQ(unlink(folder_.pathOf("b.jpg").constData()), 0);
    Click(dialog, "btnrename");
  });
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(folder_.names(), Names{"a.png"});
}

// A folder that refuses every change, even to root. Each way of making one may be unavailable
// where the tests run; the test then says so and skips.
class ReadOnlyFolder {
 public:
  virtual ~ReadOnlyFolder() = default;
  // Empty when the folder is now read-only, else why not.
  virtual QString makeReadOnly(const QByteArray& folder, const Names& files) = 0;
};

// A tmpfs mounted on the folder, filled, then mounted again read-only.
class ReadOnlyMount : public ReadOnlyFolder {
 public:
  ~ReadOnlyMount() override {
    if (!mounted_.isEmpty()) umount2(mounted_.constData(), MNT_DETACH);
  }
  QString makeReadOnly(const QByteArray& folder, const Names& files) override {
    if (mount("velloran-test", folder.constData(), "tmpfs", 0, "size=1m") != 0)
      return QStringLiteral("cannot mount here: %1").arg(strerror(errno));
    mounted_ = folder;
    for (const QByteArray& name : files) {
      QFile file(QFile::decodeName(folder + '/' + name));
      if (!file.open(QIODevice::WriteOnly) || file.write(name) != name.size())
        return QStringLiteral("cannot fill the mount");
    }
    if (mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      return QStringLiteral("cannot mount read-only: %1").arg(strerror(errno));
    return {};
  }

 private:
  QByteArray mounted_;
};

// The immutable attribute, which root is held to as well.
class ImmutableFolder : public ReadOnlyFolder {
 public:
  ~ImmutableFolder() override {
    if (fd_ < 0) return;
    int flags = 0;
    if (ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ioctl(fd_, FS_IOC_SETFLAGS, &flags);
    }
    close(fd_);
  }
  QString makeReadOnly(const QByteArray& folder, const Names& files) override {
    for (const QByteArray& name : files) {
      QFile file(QFile::decodeName(folder + '/' + name));
      if (!file.open(QIODevice::WriteOnly) || file.write(name) != name.size())
        return QStringLiteral("cannot fill the folder");
    }
    fd_ = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = 0;
    if (fd_ < 0 || ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0)
      return QStringLiteral("no file attributes here: %1").arg(strerror(errno));
    flags |= FS_IMMUTABLE_FL;
    if (ioctl(fd_, FS_IOC_SETFLAGS, &flags) != 0)
      return QStringLiteral("cannot set the immutable attribute: %1").arg(strerror(errno));
    return {};
  }

 private:
  int fd_ = -1;
};

class ReadOnlyFolderTest : public FaultTest,
                           public ::testing::WithParamInterface<
                               std::pair<const char*, std::function<ReadOnlyFolder*()>>> {};

TEST_P(ReadOnlyFolderTest, EveryActionLeavesEveryFileAsItWas) {
  const QByteArray chosen = folder_.pathOf("chosen");
  ASSERT_EQ(mkdir(chosen.constData(), 0755), 0);
  std::unique_ptr<ReadOnlyFolder> readOnly(GetParam().second());
  const QString unavailable = readOnly->makeReadOnly(chosen, kFiles);
  if (!unavailable.isEmpty()) GTEST_SKIP() << unavailable.toStdString();
  const QMap<QByteArray, QByteArray> before = Snapshot(chosen);
  ASSERT_EQ(before.keys(), kFiles);

  for (const FolderAction& action : kActions) {
    open(chosen);
    selectAll();
    runAction(action.item, [&action](QWidget* dialog) {
      action.fill(dialog);
      Click(dialog, action.actionButton);
    });
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << action.name;
    EXPECT_EQ(Snapshot(chosen), before) << action.name;
    EXPECT_EQ(listed(), kFiles) << action.name;
    // Every file the action would have renamed is reported, with the reason ("replace" changes
    // only a.txt): a read-only disk says so.
    EXPECT_EQ(report_.lines.size(), action.name == QByteArray("replace") ? 1 : kFiles.size())
        << action.name;
    const QString reason = QByteArray(GetParam().first) == "ReadOnlyMount"
                               ? QStringLiteral(" (the disk is read-only)")
                               : QStringLiteral(" (not allowed)");
    for (const QString& line : report_.lines)
      EXPECT_TRUE(line.endsWith(reason)) << action.name << ": " << line.toStdString();
  }

  // Deletion asks about each file it could not delete, and keeps it in the list.
  open(chosen);
  selectAll();
  QList<BoxSeen> seen;
  AnswerBoxes({"&Yes", "&Yes", "&Yes", "&Yes"}, &seen);
  pressDelete();
  ASSERT_EQ(seen.size(), 4);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(seen[i].caption, "Error");
  EXPECT_EQ(Snapshot(chosen), before);
  EXPECT_EQ(listed(), kFiles);
  EXPECT_EQ(files().GetSelCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Ways, ReadOnlyFolderTest,
                         ::testing::Values(
                             std::pair<const char*, std::function<ReadOnlyFolder*()>>{
                                 "ReadOnlyMount", [] { return new ReadOnlyMount; }},
                             std::pair<const char*, std::function<ReadOnlyFolder*()>>{
                                 "ImmutableAttribute", [] { return new ImmutableFolder; }}),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
}  // namespace velloran::testing
