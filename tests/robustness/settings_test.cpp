// Settings files that are broken, huge, foreign or not files at all: the main window starts with
// sane values, closes, and keeps every line it does not own.
#include "tests/support/mounts.h"
#include "tests/support/window.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

namespace velloran::testing {
namespace {

class SettingsTest : public WindowTest {
 protected:
  // Closes the window and answers the box its save shows; what the box showed.
  BoxSeen closeSeeingTheBox() {
    BoxSeen seen;
    AnswerBox("OK", &seen);
    form_->close();
    return seen;
  }
};

// Bytes of every value, line breaks, brackets and "=" among them, the same on every run.
QByteArray Garbage(qsizetype size) {
  QRandomGenerator generator(20260101);
  QByteArray bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator.bounded(256));
  return bytes;
}

void ExpectSettings(const RenameSettings& actual, const RenameSettings& expected,
                    const char* label) {
  EXPECT_EQ(actual.BaseName, expected.BaseName) << label;
  EXPECT_EQ(actual.BaseNumber, expected.BaseNumber) << label;
  EXPECT_EQ(actual.LeadingZeroes, expected.LeadingZeroes) << label;
}

TEST_F(SettingsTest, OddFilesAreReadAndRewrittenKeepingEveryOtherLine) {
  // Two fillers and the keys come to just under the largest settings file that is read.
  const QByteArray filler =
      QByteArray("; a comment line the program does not own\n").repeated(12000);
  const struct {
    const char* label;
    QByteArray before;
    RenameSettings read;
    QByteArray after;  // once the window has closed
  } cases[] = {
      {"utf-8 byte-order mark and CRLF",
       "\xEF\xBB\xBF[Rename]\r\nBaseName=Trip\r\nBaseNumber=7\r\n[Other]\r\nx=1\r\n",
       {"Trip", 7, false},
       "\xEF\xBB\xBF[Rename]\r\nBaseName=Trip\r\nBaseNumber=7\r\nLeadingZeroes=0\r\n[Other]\r\nx="
       "1\r\n"},
      {"CRLF, other case, blanks",
       "[rename]\r\n  basename = Trip \r\n",
       {"Trip", 1, false},
       "[rename]\r\n  basename = Trip\r\nBaseNumber=1\r\nLeadingZeroes=0\r\n"},
      {"keys twice",
       "[Rename]\nBaseNumber=5\nBaseNumber=9\nBaseName=a\nBaseName=b\n",
       {"a", 5, false},
       "[Rename]\nBaseNumber=5\nBaseNumber=9\nBaseName=a\nBaseName=b\nLeadingZeroes=0\n"},
      {"section twice",
       "[Rename]\nBaseName=first\n[Rename]\nBaseName=second\nBaseNumber=3\n",
       {"first", 1, false},
       "[Rename]\nBaseName=first\nBaseNumber=1\nLeadingZeroes=0\n[Rename]\nBaseName=second\n"
       "BaseNumber=3\n"},
      {"NUL bytes and invalid UTF-8",
       QByteArray("\0\xff\xfe\n[Rename]\nBaseNumber=12\n\0\n", 29),
       {"", 12, false},
       QByteArray("\0\xff\xfe\n[Rename]\nBaseNumber=12\n\0\nBaseName=\nLeadingZeroes=0\n", 55)},
      {"just under 1 MiB",
       filler + "[Rename]\nBaseName=Big\nBaseNumber=42\n[Other]\n" + filler,
       {"Big", 42, false},
       filler + "[Rename]\nBaseName=Big\nBaseNumber=42\nLeadingZeroes=0\n[Other]\n" + filler},
  };
  for (const auto& c : cases) {
    writeSettings(c.before);
    open();
    ExpectSettings(form_->renameSettings(), c.read, c.label);
    form_->close();
    const QByteArray after = readSettings();
    EXPECT_EQ(after.size(), c.after.size()) << c.label;
    EXPECT_TRUE(after == c.after) << c.label;
    // What was written reads back the same.
    open();
    ExpectSettings(form_->renameSettings(), c.read, c.label);
    form_.reset();
  }
}

TEST_F(SettingsTest, BinaryGarbageReadsAsDefaultsAndIsKeptAtTheStart) {
  const QByteArray garbage = Garbage(64 * 1024);
  writeSettings(garbage);
  open();
  ExpectSettings(form_->renameSettings(), {"", 1, false}, "garbage");
  form_->close();
  const QByteArray after = readSettings();
  EXPECT_TRUE(after.startsWith(garbage));
  EXPECT_LT(after.size() - garbage.size(), 60);
  open();
  ExpectSettings(form_->renameSettings(), {"", 1, false}, "garbage written back");
}

// Not a file the program can read or replace: defaults, the failed save shown at exit, and
// whatever is at the path left as it was.
TEST_F(SettingsTest, ASettingsPathThatIsNoFileGivesDefaultsAndIsLeftAlone) {
  const QByteArray path = QFile::encodeName(settingsPath());
  const struct {
    const char* label;
    std::function<void()> make;
  } cases[] = {
      {"a folder", [&] { ASSERT_EQ(mkdir(path.constData(), 0755), 0); }},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.constData(), 0644), 0); }},
  };
  for (const auto& c : cases) {
    c.make();
    const QByteArray before = Describe(path);
    open();
    ExpectSettings(form_->renameSettings(), {"", 1, false}, c.label);
    const BoxSeen seen = closeSeeingTheBox();
    EXPECT_EQ(seen.text, "Unable to write to " + settingsPath() + ".") << c.label;
    EXPECT_FALSE(form_->isVisible()) << c.label;
    EXPECT_EQ(Describe(path), before) << c.label;
    EXPECT_EQ(Snapshot(QFile::encodeName(settingsFolder_.path())).keys(), Names{"velloran.ini"})
        << c.label;
    form_.reset();
    remove(path.constData());
  }
}

TEST_F(SettingsTest, ASettingsFolderThatNoLongerExistsGivesDefaultsAndAShownError) {
  writeSettings("[Rename]\nBaseName=kept\n");
  open();
  ExpectSettings(form_->renameSettings(), {"kept", 1, false}, "before");
  ASSERT_TRUE(QDir(settingsFolder_.path()).removeRecursively());
  EXPECT_EQ(closeSeeingTheBox().text, "Unable to write to " + settingsPath() + ".");
  EXPECT_FALSE(QFileInfo::exists(settingsFolder_.path()));
}

// Fills the disk mounted at mountPoint with one file until not a byte more fits, then gives
// back `leave` bytes.
void FillDisk(const QByteArray& mountPoint, off_t leave) {
  const QByteArray path = mountPoint + "/filler";
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  const QByteArray block(4096, 'f');
  off_t size = 0;
  for (;;) {
    const ssize_t written = write(fd, block.constData(), block.size());
    if (written <= 0) break;
    size += written;
  }
  ASSERT_EQ(errno, ENOSPC);
  if (leave > 0) {
    ASSERT_EQ(ftruncate(fd, size > leave ? size - leave : 0), 0);
  }
  close(fd);
}

// On a full disk, or one with a single page free, the save at exit fails: it is shown, the
// window still closes, and the settings file is left byte for byte as it was.
TEST_F(SettingsTest, AFullDiskLeavesTheSettingsFileAsItWasAndSaysSo) {
  const QByteArray foreignLines = "; kept by hand\n[Other]\nPath=/somewhere\n";
  const struct {
    const char* label;
    QByteArray before;
    off_t freeBytes;
  } cases[] = {
      {"full", foreignLines + "[Rename]\nBaseName=old\n", 0},
      {"one page free",
       foreignLines + "[Rename]\nBaseName=old\n" + QByteArray("; padding\n").repeated(820), 4096},
  };
  for (const auto& c : cases) {
    const ScratchMount disk(FileSystemKind::Tmpfs, folder_.path(), 1);
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().constData();
    const QByteArray& mountPoint = disk.path();
    settingsFile_ = mountPoint + "/velloran.ini";
    {
      const int fd = ::open(settingsFile_.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(write(fd, c.before.constData(), c.before.size()), c.before.size());
      close(fd);
    }
    FillDisk(mountPoint, c.freeBytes);
    open();
    ExpectSettings(form_->renameSettings(), {"old", 1, false}, c.label);
    const BoxSeen seen = closeSeeingTheBox();
    EXPECT_EQ(seen.caption, QApplication::applicationName()) << c.label;
    EXPECT_EQ(seen.text, "Unable to write to " + QFile::decodeName(settingsFile_) + ".") << c.label;
    EXPECT_FALSE(form_->isVisible()) << c.label;
    EXPECT_EQ(Describe(settingsFile_), c.before) << c.label;
    // No half-written file is left beside it.
    EXPECT_EQ(Snapshot(mountPoint).keys(), (Names{"filler", "velloran.ini"})) << c.label;
    form_.reset();
  }
}

// A file far larger than any settings file (a sparse 64 GiB one, and a real one just over the
// limit) is not read: the window starts with the defaults and never writes over it.
TEST_F(SettingsTest, AHugeSettingsFileIsNeitherReadNorRewritten) {
  const QByteArray path = QFile::encodeName(settingsPath());
  const QByteArray keys = "[Rename]\nBaseName=Huge\nBaseNumber=9\n";
  const struct {
    const char* label;
    std::function<void()> make;
  } cases[] = {
      {"sparse 64 GiB",
       [&] {
         writeSettings(keys);
         ASSERT_EQ(truncate(path.constData(), off_t{64} << 30), 0);
       }},
      {"one byte over 1 MiB",
       [&] { writeSettings(keys + QByteArray(1024 * 1024 + 1 - keys.size(), ';')); }},
  };
  for (const auto& c : cases) {
    c.make();
    struct stat before {};
    ASSERT_EQ(stat(path.constData(), &before), 0);
    open();
    ExpectSettings(form_->renameSettings(), {"", 1, false}, c.label);
    const BoxSeen seen = closeSeeingTheBox();
    EXPECT_EQ(seen.text, "Unable to write to " + settingsPath() + ".") << c.label;
    struct stat after {};
    ASSERT_EQ(stat(path.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << c.label;
    EXPECT_EQ(after.st_size, before.st_size) << c.label;
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << c.label;
    EXPECT_EQ(QDir(settingsFolder_.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"velloran.ini"})
        << c.label;
    form_.reset();
    remove(path.constData());
  }
}

// All three keys go into the file in one replacement, and a file that already holds them is
// not touched at all.
TEST_F(SettingsTest, OneWriteAtExitAndNoneWhenNothingChanged) {
  const QByteArray path = QFile::encodeName(settingsPath());
  writeSettings("[Other]\nx=1\n");
  open();
  form_->close();
  EXPECT_EQ(readSettings(), "[Other]\nx=1\n[Rename]\nBaseName=\nBaseNumber=1\nLeadingZeroes=0\n");
  struct stat written {};
  ASSERT_EQ(stat(path.constData(), &written), 0);

  open();
  form_->close();
  struct stat again {};
  ASSERT_EQ(stat(path.constData(), &again), 0);
  EXPECT_EQ(again.st_ino, written.st_ino);
  EXPECT_EQ(again.st_mtim.tv_nsec, written.st_mtim.tv_nsec);

  // A value read in another form is written back in its own: 2 becomes 1.
  writeSettings("[Rename]\nBaseName=a\nBaseNumber=1\nLeadingZeroes=2\n");
  open();
  form_->close();
  EXPECT_EQ(readSettings(), "[Rename]\nBaseName=a\nBaseNumber=1\nLeadingZeroes=1\n");
}

// A line break pasted into the base name gives no file a name holding it, and the settings are
// still saved, every key, without a message.
TEST_F(SettingsTest, APastedLineBreakInTheBaseNameRenamesNothingAndIsSavedWithout) {
  folder_.create("a.txt");
  folder_.create("b.txt");
  open();
  selectAll();
  runAction("SimpleRenamebyNameand1", [](QWidget* dialog) {
    Find<QLineEdit>(dialog, "edname")->setText("Trip\n2024 ");
    Find<QLineEdit>(dialog, "ednumber")->setText("5");
    Find<QCheckBox>(dialog, "ckleading")->setChecked(true);
    Click(dialog, "btnrename");
  });
  EXPECT_EQ(folder_.names(), (Names{"a.txt", "b.txt"}));
  bool boxShown = false;
  const auto stopWaiting = WhenModalUntilStopped(
      [&](QWidget* box) {
        boxShown = true;
        box->close();
      },
      form_.get());
  form_->close();
  stopWaiting();
  EXPECT_FALSE(boxShown);
  EXPECT_EQ(readSettings(), "[Rename]\nBaseName=\"Trip2024 \"\nBaseNumber=5\nLeadingZeroes=1\n");
}

}  // namespace
}  // namespace velloran::testing
