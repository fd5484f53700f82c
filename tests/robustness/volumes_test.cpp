// A camera card or USB stick that goes away, turns read-only or is full while the main window
// renames on it, through exfat-fuse on an image the test mounts: the run ends in one line, the
// reason is the real one, every renamed file can be taken back, and nothing is lost or left
// behind without a word. Skipped with the reason where the stick cannot be mounted.
#include "tests/support/window.h"

#include "tests/robustness/watched_calls.h"
#include "tests/support/mounts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <functional>
#include <memory>
#include <utility>

namespace velloran::testing {
namespace {

class VolumeTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    mount_ = std::make_unique<ScratchMount>(FileSystemKind::ExfatFuse, folder_.path(), 32);
    if (!mount_->mounted()) GTEST_SKIP() << mount_->whyNot().constData();
    stick_ = mount_->path() + "/DCIM";
    ASSERT_EQ(mkdir(stick_.constData(), 0755), 0);
  }
  void TearDown() override {
    beforeMove = {};
    form_.reset();
    mount_.reset();
  }

  // Photos IMG_0001.dat ... holding their own names.
  Names makePhotos(int count) {
    Names names;
    const TestFolder stick(stick_);
    for (int i = 1; i <= count; ++i) {
      names << "IMG_" + QByteArray::number(i).rightJustified(4, '0') + ".dat";
      EXPECT_TRUE(stick.create(names.back()));
    }
    return names;
  }
  void renameByNumber(const char* base) {
    runAction("SimpleRenamebyNameand1", [base](QWidget* dialog) {
      Find<QLineEdit>(dialog, "edname")->setText(base);
      Find<QLineEdit>(dialog, "ednumber")->setText("1");
      Click(dialog, "btnrename");
    });
  }
  void pressUndo() {
    QApplication::setActiveWindow(form_.get());
    CatchingReport(&undoReport_,
                   [this] { QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier); });
  }
  QAction* undoItem() { return form_->findChild<QAction*>("UndoLastRename1"); }
  QString stickPath() const { return QFile::decodeName(stick_); }

  std::unique_ptr<ScratchMount> mount_;
  QByteArray stick_;
  ReportSeen undoReport_;
};

// The stick's driver ends a third of the way through (as when the stick is pulled): one line
// for the whole run instead of one per file left, the batch kept for the undo, and, once the
// stick is back, every photo under its old name or its new one with its contents, nothing else.
TEST_F(VolumeTest, AStickPulledMidRunEndsTheRunInOneLineAndKeepsItsUndo) {
  const Names photos = makePhotos(300);
  open(stick_);
  selectAll();
  bool pulled = false;
  form_->setRunHooks({[this, &pulled](qsizetype done) {
                        if (done == 100) pulled = mount_->killDriver();
                      },
                      {}});
  renameByNumber("P ");
  ASSERT_TRUE(pulled) << mount_->whyNot().constData();
  EXPECT_EQ(report_.lines, QStringList{"The volume holding " + stickPath() +
                                       " is no longer available: 200 files were not reached."});
  EXPECT_TRUE(undoItem()->isEnabled());

  form_.reset();
  ASSERT_TRUE(mount_->remountAs(FileSystemKind::ExfatFuse)) << mount_->whyNot().constData();
  QMap<QByteArray, QByteArray> onStick = Snapshot(stick_);
  for (int i = 0; i < photos.size(); ++i) {
    const QByteArray renamed = "P " + QByteArray::number(i + 1) + ".dat";
    const QByteArray& at = onStick.contains(renamed) ? renamed : photos[i];
    EXPECT_EQ(onStick.take(at), photos[i]) << at.constData();
    if (i >= 100) {
      EXPECT_EQ(at, photos[i]);
    }
  }
  EXPECT_TRUE(onStick.isEmpty()) << "entries no report named: "
                                 << QByteArray(onStick.keys().join(' ')).constData();
}

// The stick turns read-only a third of the way through: one line, and once it can be written
// again the undo takes back every photo the run renamed.
TEST_F(VolumeTest, AStickTurnedReadOnlyMidRunEndsTheRunInOneLineAndIsUndoneOnceWritable) {
  const Names photos = makePhotos(300);
  open(stick_);
  selectAll();
  bool readOnly = false;
  form_->setRunHooks({[this, &readOnly](qsizetype done) {
                        if (done == 100) readOnly = mount_->remountReadOnly(true);
                      },
                      {}});
  renameByNumber("P ");
  ASSERT_TRUE(readOnly) << mount_->whyNot().constData();
  EXPECT_EQ(report_.lines, QStringList{"The volume holding " + stickPath() +
                                       " became read-only: 200 files were not reached."});
  Names expected;
  for (int i = 0; i < photos.size(); ++i)
    expected << (i < 100 ? "P " + QByteArray::number(i + 1) + ".dat" : photos[i]);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Snapshot(stick_).keys(), expected);

  form_->setRunHooks({});
  ASSERT_TRUE(mount_->remountReadOnly(false)) << mount_->whyNot().constData();
  pressUndo();
  EXPECT_FALSE(undoReport_.shown) << undoReport_.lines.join('\n').toStdString();
  const QMap<QByteArray, QByteArray> after = Snapshot(stick_);
  EXPECT_EQ(after.keys(), photos);
  for (const QByteArray& photo : photos) EXPECT_EQ(after.value(photo), photo);
}

// The stick turns read-only between the two renames of a change of case: the photo stays under
// its temporary name, the report's line says where and why, and the undo brings it back once
// the stick can be written again (this batch's, not the one before).
TEST_F(VolumeTest, AChangeOfCaseCutShortByAReadOnlyStickIsReportedAndUndone) {
  const TestFolder stick(stick_);
  ASSERT_TRUE(stick.create("a.txt"));
  ASSERT_TRUE(stick.create("img000000.dat", "the photo"));
  open(stick_);
  files().setSelected(static_cast<int>(listed().indexOf("a.txt")), true);
  renameByNumber("b");
  ASSERT_EQ(stick.names(), (Names{"b1.txt", "img000000.dat"}));

  files().setSelected(static_cast<int>(listed().indexOf("img000000.dat")), true);
  // As the new name is about to be reserved, the photo standing under its temporary name.
  bool readOnly = false;
  beforeMove = [this, &readOnly](const char* name) {
    if (QByteArray(name) != "IMG000000.DAT") return false;
    readOnly = mount_->remountReadOnly(true);
    return true;
  };
  runAction("ChangeCaseofSelectedFiles1", [](QWidget* dialog) {
    Find<QRadioButton>(dialog, "rbuppercase")->setChecked(true);
    Click(dialog, "btnok");
  });
  beforeMove = {};
  ASSERT_TRUE(readOnly) << mount_->whyNot().constData();
  const Names onStick = stick.names();
  ASSERT_EQ(onStick.size(), 2);
  const QByteArray kept = onStick[1];
  EXPECT_TRUE(kept.startsWith("img000000.dat.velloran-")) << kept.constData();
  EXPECT_EQ(stick.contents(kept), "the photo");
  EXPECT_EQ(
      report_.lines,
      (QStringList{stickPath() + "/img000000.dat -> " + stickPath() + "/IMG000000.DAT (kept as " +
                       QFile::decodeName(kept) + ": the disk is read-only)",
                   "The volume holding " + stickPath() + " became read-only."}));

  ASSERT_TRUE(mount_->remountReadOnly(false)) << mount_->whyNot().constData();
  ASSERT_TRUE(undoItem()->isEnabled());
  pressUndo();
  EXPECT_FALSE(undoReport_.shown) << undoReport_.lines.join('\n').toStdString();
  EXPECT_EQ(stick.names(), (Names{"b1.txt", "img000000.dat"}));
  EXPECT_EQ(stick.contents("img000000.dat"), "the photo");
}

// A full stick has no room for a longer name: the photo keeps its name and the report says the
// disk is full.
TEST_F(VolumeTest, AFullStickIsReportedAsFull) {
  const Names photos = makePhotos(3);
  const int big =
      ::open((mount_->path() + "/big").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(big, 0);
  const QByteArray block(1 << 16, '\0');
  while (write(big, block.constData(), block.size()) > 0) {
  }
  close(big);
  // Then empty files, until no entry more fits in the folder.
  for (int i = 0;; ++i) {
    const int fd = ::open((stick_ + "/x" + QByteArray::number(i)).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) break;
    close(fd);
  }
  const TestFolder stick(stick_);
  open(stick_);
  files().setSelected(static_cast<int>(listed().indexOf(photos[0])), true);
  const QByteArray base(100, 'L');
  renameByNumber(base.constData());
  EXPECT_EQ(report_.lines,
            QStringList{stickPath() + '/' + QFile::decodeName(photos[0]) + " -> " + stickPath() +
                        '/' + QFile::decodeName(base) + "1.dat (the disk is full)"});
  EXPECT_EQ(stick.contents(photos[0]), photos[0]);
}

}  // namespace
}  // namespace velloran::testing
