// Text pasted into the dialogs that is no file name, or a strange one: separators, dots alone,
// spaces at the ends, 10,000 characters; counters at the ends of the 32-bit range. Nothing leaves
// the folder and no file is lost; a name the file system refuses leaves its file as it was.
#include "tests/support/window.h"

#include <sys/stat.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <algorithm>

namespace velloran::testing {
namespace {

const QString kTenThousand(10000, u'x');
const QByteArray kTwenty(20, 'x');

struct PastedCase {
  const char* item;
  // field object name -> pasted text
  QList<std::pair<const char*, QString>> pasted;
  Names expected;  // the folder afterwards, sorted by bytes
};

using HostileInputTest = WindowTest;

TEST_F(HostileInputTest, PastedTextNeverMovesAFileOutOfItsFolderOrLosesOne) {
  const Names untouched = {"README", "a.txt", "b.txt", "sub"};
  const PastedCase cases[] = {
      {"SimpleRenamebyNameand1", {{"edname", "/"}}, untouched},
      {"SimpleRenamebyNameand1", {{"edname", "../x"}}, untouched},
      {"SimpleRenamebyNameand1", {{"edname", "sub/"}}, untouched},
      // A name that would hide the file leaves it as it is.
      {"SimpleRenamebyNameand1", {{"edname", ".."}}, untouched},
      {"SimpleRenamebyNameand1", {{"edname", "."}}, untouched},
      {"SimpleRenamebyNameand1",
       {{"edname", " lead"}},
       {" lead1.txt", " lead2.txt", " lead3", "sub"}},
      {"SimpleRenamebyNameand1",
       {{"edname", "trail "}},
       {"sub", "trail 1.txt", "trail 2.txt", "trail 3"}},
      {"SimpleRenamebyNameand1", {{"edname", kTenThousand}}, untouched},
      {"SearchandReplaceinSelectedFilenames1",
       {{"edsearchname", "a"}, {"edreplacename", "/"}},
       untouched},
      {"SearchandReplaceinSelectedFilenames1",
       {{"edsearchname", "README"}, {"edreplacename", ".."}},
       untouched},
      {"SearchandReplaceinSelectedFilenames1",
       {{"edsearchname", "README"}, {"edreplacename", "."}},
       untouched},
      {"SearchandReplaceinSelectedFilenames1",
       {{"edsearchname", "a"}, {"edreplacename", ""}},
       {"REDME", "a.txt", "b.txt", "sub"}},
      {"SearchandReplaceinSelectedFilenames1",
       {{"edsearchname", "b"}, {"edreplacename", " b "}},
       {" b .txt", "README", "a.txt", "sub"}},
      {"SearchandReplaceinSelectedFilenames1",
       {{"edsearchname", "e"}, {"edreplacename", kTenThousand}},
       untouched},
      {"SearchandReplaceinSelectedFilenames1",
       {{"edsearchname", kTenThousand}, {"edreplacename", "y"}},
       untouched},
      {"RenameFileExtensions1", {{"edname", "/"}}, untouched},
      {"RenameFileExtensions1", {{"edname", "/.."}}, untouched},
      {"RenameFileExtensions1", {{"edname", "."}}, {"README.", "a.", "b.", "sub"}},
      {"RenameFileExtensions1", {{"edname", ".."}}, {"README..", "a..", "b..", "sub"}},
      {"RenameFileExtensions1",
       {{"edname", " .txt "}},
       {"README .txt ", "a .txt ", "b .txt ", "sub"}},
      // The extension field holds 20 characters at most, so only they arrive.
      {"RenameFileExtensions1",
       {{"edname", kTenThousand}},
       {"README" + kTwenty, "a" + kTwenty, "b" + kTwenty, "sub"}},
  };
  // Each case in a folder of its own inside folder_, so that a file moved up would show.
  Names chosenFolders;
  for (const PastedCase& c : cases) {
    const QByteArray chosen =
        folder_.pathOf("chosen" + QByteArray::number(chosenFolders.size()).rightJustified(2, '0'));
    chosenFolders << chosen.mid(folder_.path().size() + 1);
    ASSERT_EQ(mkdir(chosen.constData(), 0755), 0);
    ASSERT_EQ(mkdir((chosen + "/sub").constData(), 0755), 0);
    for (const char* name : {"a.txt", "b.txt", "README"})
      folder_.create(chosenFolders.back() + '/' + name, name);
    open(chosen);
    selectAll();
    qsizetype previewed = 0;
    runAction(c.item, [&c, &previewed](QWidget* dialog) {
      for (const auto& [field, text] : c.pasted) Find<QLineEdit>(dialog, field)->insert(text);
      Click(dialog, "btnpreview");
      previewed = PreviewRows(dialog).size();
      Click(dialog, "btnrename");
    });
    const QByteArray description =
        c.item + QByteArray(" ") + c.pasted.back().second.left(20).toUtf8();
    EXPECT_EQ(previewed, 3) << description.constData();
    const QMap<QByteArray, QByteArray> after = Snapshot(chosen);
    EXPECT_EQ(after.keys(), c.expected) << description.constData();
    // Whatever the new names, the three files kept their contents.
    QList<QByteArray> contents = after.values();
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (Names{"<folder>", "README", "a.txt", "b.txt"})) << description.constData();
    EXPECT_TRUE(Snapshot(chosen + "/sub").isEmpty()) << description.constData();
    EXPECT_EQ(Snapshot(folder_.path()).keys(), chosenFolders) << description.constData();
    // The list shows what is there to list: hidden names and the folder are left out.
    Names shown;
    for (const QByteArray& name : c.expected)
      if (!name.startsWith('.') && name != "sub") shown << name;
    Names listedNames = listed();
    std::sort(listedNames.begin(), listedNames.end());
    EXPECT_EQ(listedNames, shown) << description.constData();
  }
}

TEST_F(HostileInputTest, TenThousandCharactersArePreviewedWhole) {
  folder_.create("a.txt");
  open();
  selectAll();
  QList<std::pair<QByteArray, QByteArray>> rows;
  runAction("SimpleRenamebyNameand1", [&rows](QWidget* dialog) {
    Find<QLineEdit>(dialog, "edname")->insert(kTenThousand);
    Click(dialog, "btnpreview");
    rows = PreviewRows(dialog);
    Click(dialog, "btnclose");
  });
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].second, kTenThousand.toUtf8() + "1.txt");
}

// The counter is 64-bit: a start at either end of the 32-bit range keeps counting.
TEST_F(HostileInputTest, CountersAtTheEndsOfThe32BitRangeCountOn) {
  const struct {
    QByteArray settings;
    bool previewWarns;  // the preview refuses a counter outside 1 to 99999999; the run does not
    Names expected;
    QByteArray readmeBecomes;
  } cases[] = {
      {"[Rename]\nBaseNumber=2147483647\n",
       true,
       {"2147483647.txt", "2147483648.txt", "2147483649"},
       "2147483649"},
      {"[Rename]\nBaseNumber=2147483647\nLeadingZeroes=1\nBaseName=n\n",
       true,
       {"n2147483647.txt", "n2147483648.txt", "n2147483649"},
       "n2147483649"},
      {"[Rename]\nBaseNumber=$7FFFFFFF\n",
       true,
       {"2147483647.txt", "2147483648.txt", "2147483649"},
       "2147483649"},
      {"[Rename]\nBaseNumber=-2147483648\n",
       true,
       {"-2147483646", "-2147483647.txt", "-2147483648.txt"},
       "-2147483646"},
      {"[Rename]\nBaseNumber=-2\nLeadingZeroes=1\n",
       true,
       {"-00001.txt", "-00002.txt", "00000"},
       "00000"},
      // Outside 32 bits the value is no number, and the default counter 1 is used.
      {"[Rename]\nBaseNumber=2147483648\n", false, {"1.txt", "2.txt", "3"}, "3"},
  };
  for (const auto& c : cases) {
    TestFolder folder;
    for (const char* name : {"a.txt", "b.txt", "README"}) folder.create(name);
    writeSettings(c.settings);
    open(folder.path());
    selectAll();
    QList<BoxSeen> seen;
    runAction("SimpleRenamebyNameand1", [&c, &seen](QWidget* dialog) {
      if (c.previewWarns) AnswerBoxes({"OK"}, &seen, dialog);
      Click(dialog, "btnpreview");
      Click(dialog, "btnrename");
    });
    EXPECT_EQ(seen.size(), c.previewWarns ? 1 : 0) << c.settings.constData();
    EXPECT_EQ(folder.names(), c.expected) << c.settings.constData();
    EXPECT_EQ(folder.contents(c.readmeBecomes), "README") << c.settings.constData();
  }
}

}  // namespace
}  // namespace velloran::testing
