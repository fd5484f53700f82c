// Settings files that are broken, huge, foreign or not files at all: the main window starts with
// sane values, closes, and keeps every line it does not own.
#include "tests/robustness/window.h"

#include <QDir>
#include <QRandomGenerator>
#include <sys/stat.h>
#include <unistd.h>

namespace velloran::testing {
namespace {

using SettingsTest = WindowTest;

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
  const QByteArray filler = QByteArray("; a comment line the program does not own\n").repeated(125000);
  const struct {
    const char* label;
    QByteArray before;
    RenameSettings read;
    QByteArray after;  // once the window has closed
  } cases[] = {
      {"utf-8 byte-order mark and CRLF",
       "\xEF\xBB\xBF[Rename]\r\nBaseName=Trip\r\nBaseNumber=7\r\n[Other]\r\nx=1\r\n",
       {"Trip", 7, false},
       "\xEF\xBB\xBF[Rename]\r\nBaseName=Trip\r\nBaseNumber=7\r\nLeadingZeroes=0\r\n[Other]\r\nx=1\r\n"},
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
      {"10 MB",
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
    BoxSeen seen;
    AnswerBox("OK", &seen);
    form_->close();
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
  BoxSeen seen;
  AnswerBox("OK", &seen);
  form_->close();
  EXPECT_EQ(seen.text, "Unable to write to " + settingsPath() + ".");
  EXPECT_FALSE(QFileInfo::exists(settingsFolder_.path()));
}

}  // namespace
}  // namespace velloran::testing
