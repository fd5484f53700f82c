// The name rules, case by case.
#include "names/names.h"
#include "names/newnames.h"

#include <gtest/gtest.h>

#include <limits>

namespace velloran {
namespace {

// A name that is not valid UTF-8: a stray continuation byte and a lone lead byte.
const QByteArray kBroken("caf\xC3(\x80x.JpG");

// One row: the input name, the extension all three splitters must report (dot included, empty when
// there is none), and the base part left when it is cut off.
struct ExtensionCase {
  QByteArray name;
  QByteArray extension;
  QByteArray base;
};

// The extension starts at the last dot unless a slash, backslash or colon follows it, so "a.b:c"
// has none; ".profile" is all extension with an empty base, and "archive." gives just ".".
TEST(Names, ExtensionAndBasePartSplitAtTheLastDelimiter) {
  const ExtensionCase cases[] = {
      {"report.final.doc", ".doc", "report.final"},
      {"README", "", "README"},
      {".profile", ".profile", ""},
      {"archive.", ".", "archive"},
      {"photo.jpeg", ".jpeg", "photo"},
      {"a:b", "", "a:b"},
      {"a.b:c", "", "a.b:c"},
      {"dir.d\\name", "", "dir.d\\name"},
      {"/opt/my.apps/velloran", "", "/opt/my.apps/velloran"},
      {"", "", ""},
      {kBroken, ".JpG", QByteArray("caf\xC3(\x80x")},
  };
  // All three functions are held to one table, so a change to the delimiter rule in only one of
  // them shows up here.
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractFileExt(c.name), c.extension) << c.name.constData();
    EXPECT_EQ(ExtensionOf(c.name).toByteArray(), c.extension) << c.name.constData();
    EXPECT_EQ(BasePart(c.name), c.base) << c.name.constData();
  }
}

// The old extension goes and the new one is appended verbatim: "jpg" without a dot gives
// "photojpg", and an empty one strips it. The dotted folder in "/opt/my.apps/velloran" is not an
// extension, so ".ini" is simply added.
TEST(Names, ChangeFileExtUsesTheExtensionExactlyAsGiven) {
  const struct {
    QByteArray name, extension, expected;
  } cases[] = {
      {"photo.jpeg", ".jpg", "photo.jpg"},
      {"photo.jpeg", "jpg", "photojpg"},
      {"photo.jpeg", "", "photo"},
      {"README", ".txt", "README.txt"},
      {".profile", ".txt", ".txt"},
      {"/opt/my.apps/velloran", ".ini", "/opt/my.apps/velloran.ini"},
      {"/opt/apps/velloran.bin", ".ini", "/opt/apps/velloran.ini"},
      {kBroken, ".png", QByteArray("caf\xC3(\x80x.png")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChangeFileExt(c.name, c.extension), c.expected) << c.name.constData();
}

// The scan resumes after each inserted replacement, so "aaaa" with "aa" to "a" gives "aa", not
// "a", and "banana" with "a" to "aa" cannot loop; an empty search leaves the text alone.
TEST(Names, StringReplaceIsCaseBlindLeftToRightAndNeverRescans) {
  const struct {
    QByteArray text, search, replacement, expected;
  } cases[] = {
      {"AbcABC", "abc", "x", "xx"},
      {"aaaa", "aa", "a", "aa"},
      {"banana", "a", "aa", "baanaanaa"},
      {"photo", "", "x", "photo"},
      {"", "a", "x", ""},
      {"img_001", "IMG", "Holiday", "Holiday_001"},
      {"a_b_c", "_", "", "abc"},
      {"notes", "notes", "", ""},
      {"abc", "abcd", "x", "abc"},
      // Accented letters fold too, and the rest keeps its bytes.
      {"\xC3\x89t\xC3\xA9", "\xC3\xA9", "e", "ete"},
      {"CAF\xC3\x89 caf\xC3\xA9", "caf\xC3\xA9", "X", "X X"},
      // Stray bytes match only themselves, and survive untouched elsewhere.
      {kBroken, "\xC3\x80", "y", kBroken},
      {kBroken, QByteArray("\x80"), "-", QByteArray("caf\xC3(-x.JpG")},
      {kBroken, "CAF", "", QByteArray("\xC3(\x80x.JpG")},
  };
  // In kBroken the bytes C3 and 80 are split by "(", so searching "\xC3\x80" finds nothing, while
  // a lone "\x80" matches the stray byte.
  for (const auto& c : cases)
    EXPECT_EQ(StringReplace(c.text, c.search, c.replacement), c.expected)
        << c.text.constData() << " / " << c.search.constData();
}

// Multibyte letters such as é and ü, and stray bytes, pass through both functions unchanged.
TEST(Names, CaseChangesOnlyAsciiLetters) {
  const struct {
    QByteArray text, upper, lower;
  } cases[] = {
      {"\xC3\xBC"
       "ber.txt",
       "\xC3\xBC"
       "BER.TXT",
       "\xC3\xBC"
       "ber.txt"},
      {"R\xC3\xA9sum\xC3\xA9.doc", "R\xC3\xA9SUM\xC3\xA9.DOC", "r\xC3\xA9sum\xC3\xA9.doc"},
      {"DSC0001.JPG", "DSC0001.JPG", "dsc0001.jpg"},
      {kBroken, QByteArray("CAF\xC3(\x80X.JPG"), QByteArray("caf\xC3(\x80x.jpg")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UpperCase(c.text), c.upper);
    EXPECT_EQ(LowerCase(c.text), c.lower);
  }
}

// Padding fills to five digits, with the minus sign ahead of the zeros (-7 gives "-00007"); longer
// numbers, up to the int64 minimum, print in full.
TEST(Names, CounterTextPlainAndPadded) {
  const struct {
    std::int64_t number;
    QByteArray plain, padded;
  } cases[] = {
      {7, "7", "00007"},
      {100000, "100000", "100000"},
      {0, "0", "00000"},
      {-7, "-7", "-00007"},
      {99999, "99999", "99999"},
      {2147483648LL, "2147483648", "2147483648"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808", "-9223372036854775808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CounterText(c.number, false), c.plain);
    EXPECT_EQ(CounterText(c.number, true), c.padded);
  }
}

// The separator is added even after a trailing one, so "/" yields "//a.jpg".
TEST(Names, JoinPathAlwaysAddsOneSeparator) {
  EXPECT_EQ(JoinPath("/home/ann/Photos", "a.jpg"), "/home/ann/Photos/a.jpg");
  EXPECT_EQ(JoinPath("/", "a.jpg"), "//a.jpg");
}

// Empty, ".", "..", any slash and any embedded NUL byte are refused; backslash, colon, "..." and a
// leading dash are ordinary.
TEST(Names, PlainNamesStayInTheirFolder) {
  for (const QByteArray& bad :
       {QByteArray(""), QByteArray("."), QByteArray(".."), QByteArray("a/b"), QByteArray("/"),
        QByteArray("../x"), QByteArray("a\0b", 3)})
    EXPECT_FALSE(IsPlainName(bad)) << bad.constData();
  for (const QByteArray& good : {QByteArray("a"), QByteArray("..."), QByteArray(".hidden"),
                                 QByteArray("a\\b:c"), QByteArray("-rf"), kBroken})
    EXPECT_TRUE(IsPlainName(good)) << good.constData();
}

// Control characters (below 0x20, and 0x7F) pass only as often as the old name held each one: two
// tabs in it allow two, one allows one, and a carriage return does not allow a line feed.
TEST(Names, ANewNameMayHoldNoControlCharacterItsOldNameDidNotHold) {
  const struct {
    QByteArray name, oldName;
    bool valid;
  } cases[] = {
      {"photo.jpg", "a.jpg", true},
      {"R\xC3\xA9sum\xC3\xA9.doc", "a", true},
      {kBroken, "a", true},
      {"\x20space first", "a", true},
      {"a\x7f", "a", false},
      {"line\nbreak", "a", false},
      {"return\r", "a", false},
      {"\ttab", "a", false},
      {"\x01", "a", false},
      {"\x1f.txt", "a", false},
      // What the old name brought along may stay, as often as it was there.
      {"LINE\nBREAK.TXT", "line\nbreak.txt", true},
      {"x\tx\ty", "\t\t", true},
      {"x\tx\ty", "\t", false},
      {"a\nb", "a\rb", false},
      {"a\x7f", "\x7f", true},
      // Never a name that leaves its folder, whatever the old one was.
      {"a/b", "a/b", false},
      {"..", "a", false},
      {QByteArray("a\0b", 3), QByteArray("a\0b", 3), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsValidNewName(c.name, c.oldName), c.valid) << c.name.constData();
}

// A leading byte-order mark shows as U+FEFF rather than being dropped, which lets NameBytes
// restore the exact bytes; the round trip is checked only for valid UTF-8.
TEST(Names, DisplayNamesShowEveryByteAndTypedTextComesBackAsBytes) {
  const struct {
    QByteArray bytes;
    QString shown;
  } cases[] = {
      {"report.txt", "report.txt"},
      {"R\xC3\xA9sum\xC3\xA9.doc", QString::fromUtf8(u8"R\u00e9sum\u00e9.doc")},
      // A byte-order mark is a character of the name, at its start too.
      {"\xEF\xBB\xBFreport.txt", QChar(0xFEFF) + QStringLiteral("report.txt")},
      {"\xEF\xBB\xBF\xEF\xBB\xBF", QString(2, QChar(0xFEFF))},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayName(c.bytes), c.shown) << c.bytes.constData();
    EXPECT_EQ(NameBytes(c.shown), c.bytes) << c.bytes.constData();
  }
  // Each stray byte shows as a replacement mark.
  EXPECT_EQ(DisplayName(kBroken), QStringLiteral(u"caf\uFFFD(\uFFFDx.JpG"));
}

// Only the last extension is kept ("a.b.txt" keeps ".txt"), "README" gets none, and ".profile",
// being all extension, follows the number.
TEST(NewNames, EachActionKeepsOrReplacesTheExtensionAsItShould) {
  EXPECT_EQ(NumberedName("a.txt", "", 1, false), "1.txt");
  EXPECT_EQ(NumberedName("b.jpg", "Trip ", 7, true), "Trip 00007.jpg");
  EXPECT_EQ(NumberedName("README", "x", 99999999, false), "x99999999");
  EXPECT_EQ(NumberedName(".profile", "x", 3, false), "x3.profile");
  EXPECT_EQ(NumberedName("a.txt", "x", 2147483648LL, false), "x2147483648.txt");
  EXPECT_EQ(NumberedName("a.b.txt", "x", -7, true), "x-00007.txt");
  // One array written again and again, longer and shorter, holds only the latest name.
  QByteArray reused;
  // The second row, five bytes written after fifteen, shows the array is cut to the new length
  // rather than overwritten only at its front.
  const struct {
    QByteArray name, baseName;
    std::int64_t counter;
    QByteArray expected;
  } rewrites[] = {
      {"holiday.jpeg", "Trip ", 1, "Trip 00001.jpeg"},
      {"a", "", 2, "00002"},
      {"b.tar.gz", "A long base name ", 123456, "A long base name 123456.gz"},
  };
  for (const auto& c : rewrites) {
    WriteNumberedName(reused, c.name, c.baseName, c.counter, true);
    EXPECT_EQ(reused, c.expected);
  }
  const QByteArray kept = reused;  // a copy that shares the array must not see the next write
  WriteNumberedName(reused, "c.txt", "", 3, false);
  EXPECT_EQ(reused, "3.txt");
  EXPECT_EQ(kept, "A long base name 123456.gz");
  // Only the base part is searched: "jpg" in "photo.jpg" sits in the extension and stays, and the
  // case-blind match turns "img" into "Holiday" while ".JPG" keeps its case.
  EXPECT_EQ(ReplacedName("img_001.JPG", "IMG", "Holiday"), "Holiday_001.JPG");
  EXPECT_EQ(ReplacedName("photo.jpg", "jpg", "png"), "photo.jpg");
  EXPECT_EQ(ReplacedName("notes.txt", "notes", ""), ".txt");
  // As with ChangeFileExt, the given extension must bring its own dot.
  EXPECT_EQ(ExtensionChangedName("notes.md", ".txt"), "notes.txt");
  EXPECT_EQ(ExtensionChangedName("notes.md", "txt"), "notestxt");
  EXPECT_EQ(ExtensionChangedName("notes.md", ""), "notes");
  EXPECT_EQ(CaseChangedName("Report.txt", true), "REPORT.TXT");
  EXPECT_EQ(CaseChangedName("DSC0001.JPG", false), "dsc0001.jpg");
}

}  // namespace
}  // namespace velloran
