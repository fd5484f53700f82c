// Ejecting a stick while the window shows a folder on it: nothing the window holds keeps the
// volume busy, so it unmounts, and the browser moves up to the nearest folder still there with a
// one-line message; a volume lazily detached during a run stops the run before its next file
// instead of renaming on where no path leads any more.
#include "tests/support/window.h"

#include "files/paths.h"
#include "names/names.h"
#include "tests/support/mounts.h"
#include "widgets/drivebox.h"
#include "widgets/folderlist.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QLineEdit>
#include <QMessageBox>
#include <memory>

namespace velloran::testing {
namespace {

Names Numbered(int count) {
  Names names;
  for (int i = 0; i < count; ++i)
    names << "f" + QByteArray::number(i).rightJustified(2, '0') + ".txt";
  return names;
}

// Presses OK on the next message box, passing over other modal windows (the progress window,
// the report) on the way.
void AnswerTheNextMessageBox(BoxSeen* seen, QWidget* passed = nullptr) {
  WhenModal(
      [seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) return AnswerTheNextMessageBox(seen, modal);
        *seen = BoxSeen{box->windowTitle(), box->text(), {}};
        box->accept();
      },
      passed);
}

// The entries of an open folder, sorted; the descriptor stays open.
Names NamesIn(int folder) {
  Names names;
  DIR* dir = fdopendir(dup(folder));
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name != "." && name != "..") names << name;
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

class EjectTest : public WindowTest {
 protected:
  // A stick of kind in a folder of its own, with a folder "photos" of files on it.
  bool mountStick(FileSystemKind kind, const Names& files) {
    const QByteArray work = folder_.pathOf(KindTestName(kind).c_str());
    if (mkdir(work.constData(), 0755) != 0) return false;
    stick_ = std::make_unique<ScratchMount>(kind, work);
    if (!stick_->mounted()) return false;
    const TestFolder photos(photosPath());
    return mkdir(photosPath().constData(), 0755) == 0 &&
           std::all_of(files.begin(), files.end(),
                       [&](const QByteArray& name) { return photos.create(name); });
  }
  QByteArray photosPath() const { return stick_->path() + "/photos"; }
  QString goneMessage() const {
    return "The volume holding " + DisplayName(CleanFolderPath(photosPath())) +
           " is no longer available.";
  }
  void renameByNumber() {
    runAction("SimpleRenamebyNameand1", [](QWidget* dialog) {
      Find<QLineEdit>(dialog, "edname")->setText("n");
      Click(dialog, "btnrename");
    });
  }

  std::unique_ptr<ScratchMount> stick_;
};

// After a rename on the stick (a run holds the folder only while it works), the stick still
// shown unmounts; the window then shows the folder it was mounted on and says why.
TEST_F(EjectTest, AStickShowingAFolderUnmountsAndTheBrowserMovesUp) {
  for (FileSystemKind kind : {FileSystemKind::Ext4, FileSystemKind::ExfatFuse}) {
    SCOPED_TRACE(KindName(kind));
    if (!mountStick(kind, {"a.jpg", "b.jpg"})) {
      GTEST_SKIP() << KindName(kind) << ": " << stick_->whyNot().constData();
    }
    open(photosPath());
    selectAll();
    renameByNumber();
    ASSERT_EQ(TestFolder(photosPath()).names(), (Names{"n1.jpg", "n2.jpg"}));

    BoxSeen seen;
    AnswerTheNextMessageBox(&seen);
    // Other programs look at every mount now and then (another window's drive list asking for
    // free space), and the mount is busy for that moment; held by the window, it stays busy.
    int unmounted = -1;
    for (int attempt = 0; attempt < 200 && unmounted != 0; ++attempt) {
      if (attempt > 0) usleep(10'000);
      unmounted = umount2(stick_->path().constData(), 0);
      if (unmounted != 0 && errno != EBUSY) break;
    }
    ASSERT_EQ(unmounted, 0) << strerror(errno);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.text.isEmpty(); }));
    EXPECT_EQ(seen.caption, "Warning");
    EXPECT_EQ(seen.text, goneMessage());
    const QByteArray mountPoint = CleanFolderPath(stick_->path());
    EXPECT_EQ(files().Directory(), mountPoint);
    EXPECT_EQ(Find<FolderList>(form_.get(), "folders")->Directory(), mountPoint);
    EXPECT_FALSE(Find<DriveBox>(form_.get(), "drives")->MountPoints().contains(mountPoint));
    EXPECT_TRUE(listed().isEmpty());
    form_.reset();
    stick_.reset();
  }
}

// A volume detached lazily (umount -l) during a run: the files already renamed stay renamed on
// it, the run stops before its next file, the report tells how many were left, and the browser
// moves up with the message rather than showing an empty list.
TEST_F(EjectTest, AVolumeDetachedDuringARunStopsTheRunBeforeItsNextFile) {
  const Names made = Numbered(20);
  if (!mountStick(FileSystemKind::Tmpfs, made)) GTEST_SKIP() << stick_->whyNot().constData();
  const int photos = ::open(photosPath().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(photos, 0);
  open(photosPath());
  selectAll();
  form_->setRunHooks({[this](qsizetype done) {
                        if (done != 6) return;
                        OnUiThread([this] {
                          ASSERT_EQ(umount2(stick_->path().constData(), MNT_DETACH), 0);
                          // What the program's event loop does next: the changed mount table is
                          // read before the run goes on.
                          QCoreApplication::processEvents();
                        });
                      },
                      {}});
  BoxSeen seen;
  AnswerTheNextMessageBox(&seen);
  renameByNumber();

  Names after;
  for (int i = 0; i < 6; ++i) after << "n" + QByteArray::number(i + 1) + ".txt";
  after += made.mid(6);
  std::sort(after.begin(), after.end());
  EXPECT_EQ(NamesIn(photos), after);
  close(photos);
  EXPECT_EQ(report_.lines, QStringList{"The run was stopped: 14 files were left as they were."});
  EXPECT_EQ(seen.text, goneMessage());
  EXPECT_EQ(files().Directory(), CleanFolderPath(stick_->path()));
  EXPECT_FALSE(form_->findChild<QAction*>("UndoLastRename1")->isEnabled());
}

}  // namespace
}  // namespace velloran::testing
