// The folder or its files change while the user looks at a dialog, or the folder cannot be
// written at all: every action then refuses or skips what it cannot do, and no file is lost.
#include "tests/robustness/window.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The run reaches the folder by the path the user chose: once nothing is there, nothing is
// renamed, whatever the action, and the files that moved away with their folder stay as they are.
TEST_F(FaultTest, FolderRenamedOrDeletedWhileADialogIsOpen) {
  for (const bool deleted : {false, true}) {
    for (const FolderAction& action : kActions) {
      const QByteArray chosen = makeChosen();
      const QByteArray elsewhere = folder_.pathOf("elsewhere");
      open(chosen);
      selectAll();
      runAction(action.item, [&](QWidget* dialog) {
        action.fill(dialog);
        ASSERT_EQ(rename(chosen.constData(), elsewhere.constData()), 0);
        if (deleted) {  // someone else deleted the files and the folder
          for (const QByteArray& name : kFiles) unlink((elsewhere + '/' + name).constData());
          ASSERT_EQ(rmdir(elsewhere.constData()), 0);
        }
        Click(dialog, action.actionButton);
      });
      const QByteArray label = action.name + QByteArray(deleted ? " deleted" : " renamed");
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << label.constData();
      EXPECT_EQ(Snapshot(folder_.path()).keys(), deleted ? Names{} : Names{"elsewhere"})
          << label.constData();
      if (!deleted) {
        EXPECT_EQ(Snapshot(elsewhere).keys(), kFiles) << label.constData();
        for (const QByteArray& name : kFiles)
          EXPECT_EQ(Describe(elsewhere + '/' + name), "chosen/" + name) << label.constData();
      }
      EXPECT_TRUE(listed().isEmpty()) << label.constData();
      form_.reset();
      for (const QByteArray& name : kFiles) unlink((elsewhere + '/' + name).constData());
      rmdir(elsewhere.constData());
    }
  }
}

TEST_F(FaultTest, FolderRenamedWhileTheDeleteQuestionIsOpen) {
  const QByteArray chosen = makeChosen();
  const QByteArray elsewhere = folder_.pathOf("elsewhere");
  open(chosen);
  selectAll();
  QList<BoxSeen> seen;
  WhenModal([&](QWidget* confirm) {
    ASSERT_EQ(rename(chosen.constData(), elsewhere.constData()), 0);
    AnswerBoxes({"&Yes", "&No"}, &seen, confirm);
    for (QAbstractButton* button : qobject_cast<QMessageBox*>(confirm)->buttons())
      if (button->text() == "&Yes") button->click();
  });
  pressDelete();
  // Deletion runs from the last selected entry up: c.txt fails, "go on", b.txt fails, "stop".
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen[0].caption, "Error");
  EXPECT_EQ(seen[0].text, "Unable to delete file " + QFile::decodeName(chosen) +
                              "/c.txt\r\nDo you want to continue with the next file?");
  EXPECT_TRUE(seen[1].text.contains("/b.txt\r\n"));
  EXPECT_EQ(Snapshot(elsewhere).keys(), kFiles);
  EXPECT_EQ(listed(), kFiles);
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

INSTANTIATE_TEST_SUITE_P(
    Ways, ReadOnlyFolderTest,
    ::testing::Values(
        std::pair<const char*, std::function<ReadOnlyFolder*()>>{
            "ReadOnlyMount", [] { return new ReadOnlyMount; }},
        std::pair<const char*, std::function<ReadOnlyFolder*()>>{
            "ImmutableAttribute", [] { return new ImmutableFolder; }}),
    [](const auto& info) { return std::string(info.param.first); });

}  // namespace
}  // namespace velloran::testing
