// The INI settings file on a real temporary folder: what it reads, and what a write leaves on disk.
#include "files/inifile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <limits>
#include <ostream>

#include "files/velloranerror.h"
#include "tests/support/folder.h"

namespace velloran {
namespace {

using testing::TestFolder;

// Fixture for the INI tests: every test gets its own temporary folder, and the settings file is
// always "velloran.ini" inside it.
class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

  QByteArray settingsPath() const { return folder_.pathOf("velloran.ini"); }
  // Unlike the folder tests' write helper, this one does not check whether the file was created.
  void writeSettings(const QByteArray& contents) const { folder_.create("velloran.ini", contents); }
  QByteArray settings() const { return folder_.contents("velloran.ini"); }

  TestFolder folder_;
};

// ---- Integer values ----

struct IntegerCase {
  // nullopt means the text must not parse as a 32-bit integer at all.
  const char* value;
  std::optional<qint32> expected;
};

class ParseIniIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ParseIniIntegerTest, ReadsDecimalAndHexadecimalOrNothing) {
  // The input is streamed with the failure so a failing parameter names its own text.
  EXPECT_EQ(ParseIniInteger(QString::fromUtf8(GetParam().value)), GetParam().expected)
      << "value: \"" << GetParam().value << '"';
}

constexpr qint32 kMin = std::numeric_limits<qint32>::min();
constexpr qint32 kMax = std::numeric_limits<qint32>::max();

// Hex, written as 0x, 0X or $, is read as a 32-bit pattern, so $FFFFFFFF gives -1 and $80000000
// gives kMin, while $100000000 needs 33 bits and gives nothing; decimal must fit qint32, so
// 2147483648 fails; hex takes no sign, blanks around the digits are refused, and non-ASCII input
// gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Values, ParseIniIntegerTest,
    ::testing::Values(IntegerCase{"0x10", 16}, IntegerCase{"0X10", 16}, IntegerCase{"$1F", 31},
                      IntegerCase{"$1f", 31}, IntegerCase{"-3", -3}, IntegerCase{"+5", 5},
                      IntegerCase{"007", 7}, IntegerCase{"-0", 0}, IntegerCase{"2147483647", kMax},
                      IntegerCase{"-2147483648", kMin}, IntegerCase{"$FFFFFFFF", -1},
                      IntegerCase{"$80000000", kMin}, IntegerCase{"0x7fffffff", kMax},
                      IntegerCase{"0x0", 0},
                      // Not integers, or not 32-bit ones.
                      IntegerCase{"", std::nullopt}, IntegerCase{"abc", std::nullopt},
                      IntegerCase{"12abc", std::nullopt}, IntegerCase{"0x", std::nullopt},
                      IntegerCase{"$", std::nullopt}, IntegerCase{"+", std::nullopt},
                      IntegerCase{"-", std::nullopt}, IntegerCase{"2147483648", std::nullopt},
                      IntegerCase{"-2147483649", std::nullopt},
                      IntegerCase{"99999999999999999999999999", std::nullopt},
                      IntegerCase{"$100000000", std::nullopt}, IntegerCase{"0x1G", std::nullopt},
                      IntegerCase{"-0x10", std::nullopt}, IntegerCase{"0x-1", std::nullopt},
                      IntegerCase{"1.5", std::nullopt}, IntegerCase{" 5", std::nullopt},
                      IntegerCase{"5 ", std::nullopt},
                      IntegerCase{"\xD9\xA1\xD9\xA2", std::nullopt}));

// With no file, every read returns the default passed in, as ReadBool with false and then true
// shows, and no read creates the file.
TEST_F(IniFileTest, AMissingFileReadsAsDefaultsAndIsNotCreated) {
  const IniFile ini(settingsPath());
  EXPECT_EQ(ini.path(), settingsPath());
  EXPECT_EQ(ini.ReadString("Rename", "BaseName", "default"), "default");
  EXPECT_EQ(ini.ReadInteger("Rename", "BaseNumber", 1), 1);
  EXPECT_FALSE(ini.ReadBool("Rename", "LeadingZeroes", false));
  EXPECT_TRUE(ini.ReadBool("Rename", "LeadingZeroes", true));
  EXPECT_TRUE(folder_.names().isEmpty());
}

// Integers go through the same rules as ParseIniInteger: Huge needs more than 32 bits and Short
// has no digits, so both give the default 1; an empty value also gives the default here, though
// ReadString returns it as "".
TEST_F(IniFileTest, IntegerKeysFallBackToTheDefaultWhenNotIntegers) {
  writeSettings(
      "[Rename]\n"
      "Hex=0x10\nDollar=$1F\nWord=abc\nNegative=-3\nPlus=+5\nShort=0x\nHuge=4294967296\n"
      "Empty=\nQuoted=\"42\"\n");
  const IniFile ini(settingsPath());
  struct {
    const char* key;
    qint32 expected;
  } const cases[] = {{"Hex", 16},  {"Dollar", 31}, {"Word", 1},  {"Negative", -3}, {"Plus", 5},
                     {"Short", 1}, {"Huge", 1},    {"Empty", 1}, {"Quoted", 42},   {"Missing", 1}};
  for (const auto& row : cases) {
    EXPECT_EQ(ini.ReadInteger("Rename", row.key, 1), row.expected) << row.key;
  }
}

// Booleans are read as integers: any non-zero value such as 2 is true, and "yes" is no integer, so
// the default is returned.
TEST_F(IniFileTest, BooleansAreIntegersSoTwoIsTrueAndYesIsTheDefault) {
  writeSettings("[Rename]\nLeadingZeroes=2\nOther=yes\n");
  IniFile ini(settingsPath());
  EXPECT_TRUE(ini.ReadBool("Rename", "LeadingZeroes", false));
  EXPECT_FALSE(ini.ReadBool("Rename", "Other", false));
  EXPECT_TRUE(ini.ReadBool("Rename", "Other", true));

  // WriteBool writes 1 or 0, so reading the 2 as true and writing it back turns it into 1.
  ini.WriteBool("Rename", "LeadingZeroes", ini.ReadBool("Rename", "LeadingZeroes", false));
  ini.WriteBool("Rename", "Other", false);
  EXPECT_EQ(settings(), QByteArray("[Rename]\nLeadingZeroes=1\nOther=0\n"));
}

// ---- Reading ----

struct ReadCase {
  const char* name;
  QByteArray contents;
  const char* expected;  // what ReadString("Rename", "BaseName", "<default>") gives
};

// Mixes the temporary-folder fixture with ReadCase parameters, so each case writes its own file.
class IniReadTest : public IniFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(IniReadTest, FindsTheFirstMatchingKeyAndReadsItsValue) {
  writeSettings(GetParam().contents);
  const IniFile ini(settingsPath());
  EXPECT_EQ(ini.ReadString("Rename", "BaseName", "<default>"),
            QString::fromUtf8(GetParam().expected));
}

// Each case's name becomes its gtest name, so names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, IniReadTest,
    ::testing::Values(
        ReadCase{"plain", "[Rename]\nBaseName=photo\n", "photo"},
        ReadCase{"names_are_case_blind", "[rENAME]\nbasename=photo\n", "photo"},
        ReadCase{"blanks_around_names_and_value_are_trimmed",
                 "  [ Rename ]\t\n \t BaseName \t=  \t photo  day \t\n", "photo  day"},
        ReadCase{"text_after_the_bracket_is_ignored", "[Rename] ; settings\nBaseName=photo\n",
                 "photo"},
        ReadCase{"double_quotes_are_taken_off", "[Rename]\nBaseName=\"  photo \"\n", "  photo "},
        ReadCase{"single_quotes_are_taken_off", "[Rename]\nBaseName='photo'\n", "photo"},
        ReadCase{"quotes_that_differ_stay", "[Rename]\nBaseName=\"photo'\n", "\"photo'"},
        ReadCase{"one_quote_alone_stays", "[Rename]\nBaseName=\"\n", "\""},
        ReadCase{"an_empty_value_is_not_the_default", "[Rename]\nBaseName=\n", ""},
        ReadCase{"the_value_runs_to_the_end_of_the_line", "[Rename]\nBaseName=a=b;c\n", "a=b;c"},
        ReadCase{"crlf_is_not_part_of_the_value", "[Rename]\r\nBaseName=photo\r\n", "photo"},
        ReadCase{"the_last_line_needs_no_line_break", "[Rename]\nBaseName=photo", "photo"},
        ReadCase{"utf8_value", "[Rename]\nBaseName=R\xC3\xA9sum\xC3\xA9\n", "R\xC3\xA9sum\xC3\xA9"},
        ReadCase{"a_leading_bom_is_ignored", "\xEF\xBB\xBF[Rename]\nBaseName=photo\n", "photo"},
        ReadCase{"the_first_key_wins", "[Rename]\nBaseName=first\nBASENAME=second\n", "first"},
        ReadCase{"the_first_section_wins", "[Rename]\nOther=1\n[RENAME]\nBaseName=second\n",
                 "<default>"},
        ReadCase{"the_same_key_in_another_section_is_not_read",
                 "[Other]\nBaseName=other\n[Rename]\nBaseNumber=1\n", "<default>"},
        ReadCase{"a_key_before_any_section_is_not_read", "BaseName=loose\n[Rename]\n", "<default>"},
        ReadCase{"a_header_without_its_bracket_is_not_a_section",
                 "[Other]\n[Rename\nBaseName=other\n", "<default>"},
        ReadCase{"a_header_without_its_bracket_does_not_end_the_section",
                 "[Rename]\n[Other\nBaseName=photo\n", "photo"},
        ReadCase{"a_commented_key_is_another_key", "[Rename]\n;BaseName=old\nBaseName=photo\n",
                 "photo"},
        ReadCase{"lines_without_equals_are_skipped", "[Rename]\nBaseName\nnoise\nBaseName=photo\n",
                 "photo"},
        ReadCase{"binary_garbage", QByteArray("\0\xFF\xFE[\x80]=\x01\n\xC3(=\0\n", 14),
                 "<default>"},
        ReadCase{"invalid_utf8_in_other_lines_does_no_harm",
                 "[\xFF\xFE]\n\x80\x81=\xC0\n[Rename]\n\xFF=\xFF\nBaseName=photo\n", "photo"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Neither a folder nor a FIFO counts as a settings file: reads give the defaults, and a write
// throws instead of replacing the entry.
TEST_F(IniFileTest, AFolderOrAFifoReadsAsEmptyAndIsNotWrittenOver) {
  ASSERT_TRUE(QDir(QFile::decodeName(folder_.path())).mkdir("folder.ini"));
  ASSERT_EQ(mkfifo(folder_.pathOf("fifo.ini").constData(), 0644), 0);
  for (const QByteArray name : {"folder.ini", "fifo.ini"}) {
    IniFile ini(folder_.pathOf(name));
    EXPECT_EQ(ini.ReadString("Rename", "BaseName", "<default>"), "<default>") << name.constData();
    EXPECT_EQ(ini.ReadInteger("Rename", "BaseNumber", 1), 1) << name.constData();
    EXPECT_THROW(ini.WriteString("Rename", "BaseName", "photo"), VelloranError) << name.constData();
  }
  // Checks that the FIFO is still a FIFO after the failed write and was not replaced by a regular
  // file.
  struct stat info {};
  ASSERT_EQ(stat(folder_.pathOf("fifo.ini").constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(folder_.names(), (QList<QByteArray>{"fifo.ini", "folder.ini"}));
}

// The limit is counted in UTF-16 units: 2046 b's plus a two-unit emoji would make 2048, and
// cutting at 2047 would split the pair, so that value is cut to 2046.
TEST_F(IniFileTest, ALongValueIsCutTo2047CharactersWithoutSplittingAPair) {
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
  const QString straddling = QString(2046, u'b') + emoji + "tail";
  writeSettings("[Rename]\nBaseName=" + QByteArray(3000, 'a') + "\nOther=" + straddling.toUtf8() +
                "\nShort=" + QByteArray(2047, 'c') + "\n");
  const IniFile ini(settingsPath());
  EXPECT_EQ(ini.ReadString("Rename", "BaseName", ""), QString(2047, u'a'));
  EXPECT_EQ(ini.ReadString("Rename", "Other", ""), QString(2046, u'b'));
  // A value of exactly 2047 units is at the limit and is kept whole.
  EXPECT_EQ(ini.ReadString("Rename", "Short", ""), QString(2047, u'c'));
}

// Up to the limit a file of any bytes is read and kept whole; one byte more and it is no
// settings file: it reads as empty and is never written over.
TEST_F(IniFileTest, AFileUpToTheLimitIsReadAndKeptWholeALargerOneIsLeftAlone) {
  // The garbage leaves 20 bytes of room under kMaxIniFileSize, enough for the "BaseNumber=7\n" the
  // write adds (13 bytes), so the file stays within the limit after the write.
  const QByteArray tail = "\n[Rename]\nBaseName=found\n";
  QByteArray garbage(kMaxIniFileSize - tail.size() - 20, Qt::Uninitialized);
  // A fixed seed gives the same garbage on every run, so a failure can be repeated.
  QRandomGenerator random(20260101);
  random.fillRange(reinterpret_cast<quint32*>(garbage.data()), garbage.size() / 4);
  writeSettings(garbage + tail);

  IniFile ini(settingsPath());
  EXPECT_EQ(ini.ReadString("Rename", "BaseName", ""), "found");
  ini.WriteString("Rename", "BaseName", "again");
  ini.WriteInteger("Rename", "BaseNumber", 7);
  const QByteArray written = garbage + QByteArray("\n[Rename]\nBaseName=again\nBaseNumber=7\n");
  // Every random byte before the section must come back unchanged; only the [Rename] part is
  // rewritten.
  EXPECT_EQ(settings(), written);

  // Pads with ';' to exactly one byte past kMaxIniFileSize.
  const QByteArray tooLarge = written + QByteArray(kMaxIniFileSize + 1 - written.size(), ';');
  QFile::remove(QFile::decodeName(settingsPath()));
  writeSettings(tooLarge);
  // The same IniFile object sees the replaced, oversized file, so reads go back to the disk rather
  // than to what was read earlier.
  EXPECT_EQ(ini.ReadString("Rename", "BaseName", "<default>"), "<default>");
  EXPECT_THROW(ini.WriteString("Rename", "BaseName", "again"), VelloranError);
  EXPECT_EQ(settings(), tooLarge);
}

// ---- Writing ----

TEST_F(IniFileTest, WritingCreatesTheFileAndTheSection) {
  // Writing to a missing file creates it with the section, adds the keys in the order they are
  // written, and writes false as 0.
  IniFile ini(settingsPath());
  ini.WriteString("Rename", "BaseName", "photo");
  ini.WriteInteger("Rename", "BaseNumber", -3);
  ini.WriteBool("Rename", "LeadingZeroes", false);
  EXPECT_EQ(settings(), QByteArray("[Rename]\nBaseName=photo\nBaseNumber=-3\nLeadingZeroes=0\n"));
}

// A missing final line break is added before any new line; the break copies the first break found
// in the file, so "[Rename]\nBaseName=x\r" gets "\r\n" to finish its last line but "\n" after the
// new key.
TEST_F(IniFileTest, ALastLineWithoutLineBreakGetsOneBeforeTheNewLines) {
  struct {
    const char* before;
    const char* after;
  } const cases[] = {
      {"[Other]\nKey=1", "[Other]\nKey=1\n[Rename]\nBaseNumber=-2147483648\n"},
      {"[Rename]\nBaseName=x", "[Rename]\nBaseName=x\nBaseNumber=-2147483648\n"},
      {"[Rename]\r\nBaseName=x", "[Rename]\r\nBaseName=x\r\nBaseNumber=-2147483648\r\n"},
      {"[Rename]", "[Rename]\nBaseNumber=-2147483648\n"},
      // A carriage return at the very end already starts the line break: a line feed ends it,
      // and the last value stays as it read before.
      {"[Other]\r\nKey=1 \r", "[Other]\r\nKey=1 \r\n[Rename]\r\nBaseNumber=-2147483648\r\n"},
      {"[Rename]\r\nBaseName=x\r", "[Rename]\r\nBaseName=x\r\nBaseNumber=-2147483648\r\n"},
      {"[Rename]\nBaseName=x\r", "[Rename]\nBaseName=x\r\nBaseNumber=-2147483648\n"}};
  for (const auto& row : cases) {
    QFile::remove(QFile::decodeName(settingsPath()));
    writeSettings(row.before);
    IniFile ini(settingsPath());
    ini.WriteInteger("Rename", "BaseNumber", kMin);
    EXPECT_EQ(settings(), QByteArray(row.after)) << "before: " << row.before;
  }
}

// Only the value of the first matching key is rewritten; its indentation, its spelling of the name
// and the blanks before "=" are kept, but the spaces after the old value go.
TEST_F(IniFileTest, WritingKeepsEveryLineItDoesNotOwnByteForByte) {
  writeSettings(
      "; settings of the renamer\n"
      "[Other]\n"
      "BaseName=not ours\n"
      "\n"
      "  [ rename ]  ; ours\n"
      "\tbasename = \"old\"   \n"
      "Unknown=kept  \n"
      "[Rename\n"
      "odd line without equals\n"
      "; a comment\n"
      "\n"
      "   \n"
      "[Last]\n"
      "LeadingZeroes=1");
  IniFile ini(settingsPath());
  ini.WriteString("Rename", "BaseName", "new");
  ini.WriteInteger("Rename", "BaseNumber", 12);
  // The section name is matched ignoring case; the new keys go after "; a comment", the last
  // non-blank line of the section, before the blank lines, since "[Rename" starts no section.
  ini.WriteBool("RENAME", "LeadingZeroes", true);
  EXPECT_EQ(settings(), QByteArray("; settings of the renamer\n"
                                   "[Other]\n"
                                   "BaseName=not ours\n"
                                   "\n"
                                   "  [ rename ]  ; ours\n"
                                   "\tbasename = new\n"
                                   "Unknown=kept  \n"
                                   "[Rename\n"
                                   "odd line without equals\n"
                                   "; a comment\n"
                                   "BaseNumber=12\n"
                                   "LeadingZeroes=1\n"
                                   "\n"
                                   "   \n"
                                   "[Last]\n"
                                   "LeadingZeroes=1"));
}

// The key is matched ignoring case; only the first occurrence in the first matching section is
// replaced, and the later duplicates stay untouched.
TEST_F(IniFileTest, WritingReplacesOnlyTheFirstOfTwoKeys) {
  writeSettings("[Rename]\nBaseName=first\nBaseName=second\n[Rename]\nBaseName=third\n");
  IniFile ini(settingsPath());
  ini.WriteString("Rename", "basename", "new");
  EXPECT_EQ(settings(),
            QByteArray("[Rename]\nBaseName=new\nBaseName=second\n[Rename]\nBaseName=third\n"));
}

// CRLF lines stay CRLF: "B=2" gets "\r\n" before the new [Added] section, and every added line
// ends in "\r\n" too.
TEST_F(IniFileTest, ACrlfFileStaysCrlf) {
  writeSettings("[Other]\r\nA=1\r\n[Rename]\r\nBaseName=old\r\n\r\n[Next]\r\nB=2");
  IniFile ini(settingsPath());
  ini.WriteString("Rename", "BaseName", "new");
  ini.WriteInteger("Rename", "BaseNumber", 5);
  ini.WriteString("Added", "Key", "value");
  EXPECT_EQ(
      settings(),
      QByteArray("[Other]\r\nA=1\r\n[Rename]\r\nBaseName=new\r\nBaseNumber=5\r\n\r\n[Next]\r\nB=2"
                 "\r\n[Added]\r\nKey=value\r\n"));
}

// The byte-order mark stays at the front, and the section that follows it is still found and
// updated in place.
TEST_F(IniFileTest, ALeadingBomIsKeptAndItsSectionFound) {
  writeSettings("\xEF\xBB\xBF[Rename]\r\nBaseName=old\r\n");
  IniFile ini(settingsPath());
  ini.WriteString("Rename", "BaseName", "new");
  ini.WriteInteger("Rename", "BaseNumber", 2);
  EXPECT_EQ(settings(), QByteArray("\xEF\xBB\xBF[Rename]\r\nBaseName=new\r\nBaseNumber=2\r\n"));
}

// With only a mark in the file, the section goes right after it with no blank line, and a file
// with no line breaks gets "\n".
TEST_F(IniFileTest, AFileThatIsOnlyABomGetsTheSectionRightAfterIt) {
  writeSettings("\xEF\xBB\xBF");
  IniFile ini(settingsPath());
  ini.WriteString("Rename", "BaseName", "photo");
  EXPECT_EQ(settings(), QByteArray("\xEF\xBB\xBF[Rename]\nBaseName=photo\n"));
  EXPECT_EQ(ini.ReadString("Rename", "BaseName", ""), "photo");
}

TEST_F(IniFileTest, ANameOrValueStartingWithAByteOrderMarkReadsBackWithIt) {
  // Only the mark that starts the file is no text; one that starts a name or a value is kept.
  const QString mark(QChar(0xFEFF));
  writeSettings("\xEF\xBB\xBF[Rename]\nBaseName=x\n");
  IniFile ini(settingsPath());
  // The mark-prefixed section is another section than [Rename], so it is appended as a new one, as
  // the last check shows.
  ini.WriteString(mark + "Rename", mark + "Key", mark + "value");
  EXPECT_EQ(ini.ReadString(mark + "Rename", mark + "Key", "<default>"), mark + "value");
  EXPECT_EQ(ini.ReadString("Rename", "Key", "<default>"), "<default>");
  EXPECT_EQ(ini.ReadString("Rename", "BaseName", "<default>"), "x");
  EXPECT_EQ(settings(), QByteArray("\xEF\xBB\xBF[Rename]\nBaseName=x\n"
                                   "[\xEF\xBB\xBFRename]\n\xEF\xBB\xBFKey=\xEF\xBB\xBFvalue\n"));
}

// Every value is written and read back, with Other written after it so the value is never on the
// last line and writing Other must leave BaseName as it was.
TEST_F(IniFileTest, EveryValueReadsBackExactly) {
  const char* const values[] = {"photo",      "",
                                "  padded  ", "\ttab",
                                "\"quoted\"", "'single'",
                                "\"",         "\"mixed'",
                                "a=b",        "; not a comment",
                                "[Rename]",   "R\xC3\xA9sum\xC3\xA9 \xF0\x9F\x98\x80"};
  IniFile ini(settingsPath());
  for (const char* value : values) {
    ini.WriteString("Rename", "BaseName", QString::fromUtf8(value));
    ini.WriteString("Rename", "Other", "after");
    EXPECT_EQ(ini.ReadString("Rename", "BaseName", "<default>"), QString::fromUtf8(value))
        << "value: \"" << value << '"';
    EXPECT_EQ(ini.ReadString("Rename", "Other", "<default>"), "after")
        << "value: \"" << value << '"';
  }
  ini.WriteString("Rename", "BaseName", "  padded  ");
  // A value with blanks at its ends is written in double quotes, so reading takes the quotes off
  // and the blanks survive.
  EXPECT_EQ(settings(), QByteArray("[Rename]\nBaseName=\"  padded  \"\nOther=after\n"));
}

// The hard link still holds the old bytes afterwards, so the write made a new file in place of the
// name instead of changing the old one.
TEST_F(IniFileTest, AWriteReplacesTheFileInsteadOfWritingIntoIt) {
  writeSettings("[Rename]\nBaseName=old\n");
  // A second name for the old file: a write in place would change what it holds too.
  const QByteArray earlier = folder_.pathOf("earlier.ini");
  ASSERT_EQ(link(folder_.pathOf("velloran.ini").constData(), earlier.constData()), 0);

  IniFile ini(settingsPath());
  ini.WriteString("Rename", "BaseName", "new");
  ini.WriteInteger("Rename", "BaseNumber", 3);
  EXPECT_EQ(folder_.contents("earlier.ini"), "[Rename]\nBaseName=old\n");
  EXPECT_EQ(settings(), QByteArray("[Rename]\nBaseName=new\nBaseNumber=3\n"));
  // Only the two names are left, so no temporary file from the save stays behind.
  EXPECT_EQ(folder_.names(), (QList<QByteArray>{"earlier.ini", "velloran.ini"}));
}

// A save cut short (the program killed in the middle) leaves its temporary file behind, hidden:
// the next save removes every such file an earlier run left, and nothing else.
TEST_F(IniFileTest, ASaveRemovesTheTemporaryFilesEarlierRunsLeft) {
  // The folder and the link below have names of the save pattern but are no regular files, and
  // they must stay.
  writeSettings("[Rename]\nBaseName=old\n");
  ASSERT_EQ(mkdir(folder_.pathOf(".velloran.ini.1x1x1x").constData(), 0755), 0);
  ASSERT_EQ(symlink("velloran.ini", folder_.pathOf(".velloran.ini.2y2y2y").constData()), 0);
  const struct {
    const char* name;
    bool earlierRun;  // written before this program started, else now
    bool removed;
  } cases[] = {
      {".velloran.ini.1z141z3", true, true},  // the largest number a save writes
      {".velloran.ini.0", true, true},
      {".velloran.ini.abc12", false, false},  // another Velloran saving now
      {".velloran.ini.ABC12", true, false},   // not base 36 as a save writes it
      {".velloran.ini.12345678", true, false},
      {".velloran.ini.", true, false},
      {"velloran.ini.abc12", true, false},
      {".other.ini.abc12", true, false},
      {".velloran.ini.abc12.bak", true, false},
  };
  // Both access and modification times are set an hour back; a file with a current time counts as
  // another program's save that is still running, and is kept.
  const timespec anHourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
  for (const auto& c : cases) {
    ASSERT_TRUE(folder_.create(c.name, "half a save"));
    // Only files marked as from an earlier run get the old times.
    if (c.earlierRun) {
      ASSERT_EQ(utimensat(AT_FDCWD, folder_.pathOf(c.name).constData(), anHourAgo, 0), 0);
    }
  }
  // The suffixes that go are lowercase base 36 of up to seven characters: "ABC12" is upper case,
  // "12345678" has eight characters, and an empty suffix, a missing dot or an added ".bak" do not
  // match.
  IniFile(settingsPath()).WriteString("Rename", "BaseName", "new");
  const QList<QByteArray> left = folder_.names();
  for (const auto& c : cases) EXPECT_EQ(left.contains(c.name), !c.removed) << c.name;
  // A folder or a link of the pattern is nobody's save: they stay.
  EXPECT_TRUE(left.contains(".velloran.ini.1x1x1x"));
  EXPECT_TRUE(left.contains(".velloran.ini.2y2y2y"));
  EXPECT_EQ(settings(), QByteArray("[Rename]\nBaseName=new\n"));

  // A save that changes nothing cleans up too.
  ASSERT_TRUE(folder_.create(".velloran.ini.zz", "half a save"));
  ASSERT_EQ(utimensat(AT_FDCWD, folder_.pathOf(".velloran.ini.zz").constData(), anHourAgo, 0), 0);
  // The value is already "new", yet the save still clears the stale temporary file.
  IniFile(settingsPath()).WriteString("Rename", "BaseName", "new");
  EXPECT_FALSE(folder_.names().contains(".velloran.ini.zz"));
}

// Each path is unwritable: one is a folder and one lies in a folder that does not exist.
TEST_F(IniFileTest, AWriteThatCannotHappenThrowsAndLeavesNothingBehind) {
  ASSERT_TRUE(QDir(QFile::decodeName(folder_.path())).mkdir("folder.ini"));
  const QString base = QFile::decodeName(folder_.path());
  const QString paths[] = {base + "/folder.ini", base + "/missing/velloran.ini"};
  for (const QString& path : paths) {
    IniFile ini(QFile::encodeName(path));
    try {
      ini.WriteString("Rename", "BaseName", "photo");
      ADD_FAILURE() << "no error for " << path.toStdString();
    } catch (const VelloranError& error) {
      // The error text names the full path that could not be written.
      EXPECT_EQ(QString::fromStdString(error.what()), "Unable to write to " + path);
    }
    // Nothing was created beside folder.ini, and the folder stays empty, so no temporary file was
    // left inside it either.
    EXPECT_EQ(folder_.names(), QList<QByteArray>{"folder.ini"}) << path.toStdString();
    EXPECT_TRUE(QDir(base + "/folder.ini").isEmpty());
  }
}

// Names and values that could not be read back the same way are refused: line breaks, "=" in a
// key, a key starting with "[", a blank key, "]" in a section name, or an empty section.
TEST_F(IniFileTest, NamesAndValuesThatWouldNotReadBackAreRefusedAndTheFileKept) {
  const QByteArray original = "[Rename]\nBaseName=old\n";
  writeSettings(original);
  struct {
    const char* section;
    const char* key;
    const char* value;
  } const cases[] = {{"Rename", "BaseName", "two\nlines"},
                     {"Rename", "BaseName", "carriage\rreturn"},
                     {"Rename", "Base=Name", "x"},
                     {"Rename", "[Key]", "x"},
                     {"Rename", " \t", "x"},
                     {"Re]name", "BaseName", "x"},
                     {"", "BaseName", "x"},
                     {"Re\nname", "BaseName", "x"}};
  IniFile ini(settingsPath());
  for (const auto& row : cases) {
    EXPECT_THROW(ini.WriteString(row.section, row.key, row.value), VelloranError)
        << row.section << " / " << row.key << " / " << row.value;
  }
  // Each refusal throws before the file is touched, so the file keeps its original bytes and no
  // temporary file appears.
  EXPECT_EQ(settings(), original);
  EXPECT_EQ(folder_.names(), QList<QByteArray>{"velloran.ini"});
}

}  // namespace
}  // namespace velloran
