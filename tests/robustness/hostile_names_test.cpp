// Names a folder on Linux can hold that a careless program trips over: bytes that are not UTF-8,
// line breaks, backslashes, colons, a leading "-", the longest name the file system allows, names
// that differ only in case, and links of every kind. Each is listed or left out as the browser's
// rules say, previewed, and renamed, refused or skipped without harm to any file.
#include "tests/support/window.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

namespace velloran::testing {
namespace {

const QByteArray kLongest = QByteArray(251, 'L') + ".txt";  // 255 bytes, the limit

// The regular files of the hostile folder; the link to a file outside it is listed too.
const Names kFiles = {"bad\xff\xfe.txt", "line\nbreak.txt", "back\\slash.txt", "co:lon.txt",
                      "-dash.txt",       kLongest,          "a.txt",           "A.txt"};
const QByteArray kLinkToFile = "link-to-file.txt";

class HostileNamesTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(outside_.isValid());
    for (const QByteArray& name : kFiles) folder_.create(name, "contents of " + name);
    outside_.create("target.dat", "the target's own contents");
    ASSERT_EQ(mkdir(outside_.pathOf("folder").constData(), 0755), 0);
    const auto link = [this](const QByteArray& target, const QByteArray& name) {
      ASSERT_EQ(symlink(target.constData(), folder_.pathOf(name).constData()), 0) << name.data();
    };
    link(outside_.pathOf("target.dat"), kLinkToFile);
    link("nowhere.txt", "dangling.txt");
    link(outside_.pathOf("folder"), "link-to-folder");
    ASSERT_EQ(mkdir(folder_.pathOf("sub").constData(), 0755), 0);
    folder_.create(".hidden.txt");
    ASSERT_EQ(mkfifo(folder_.pathOf("fifo").constData(), 0644), 0);
    const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = folder_.pathOf("socket");
    ASSERT_LT(socketPath.size(), static_cast<qsizetype>(sizeof address.sun_path));
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(socketFd);
  }

  static Names Sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
  }

  TestFolder outside_;
};

TEST_F(HostileNamesTest, FilesAndLinksToFilesAreListedEverythingElseIsLeftOut) {
  open();
  Names expected = kFiles;
  expected << kLinkToFile;
  EXPECT_EQ(Sorted(listed()), Sorted(expected));
  // a.txt and A.txt fold alike: both are there, in a fixed order.
  EXPECT_EQ(listed().indexOf("A.txt") + 1, listed().indexOf("a.txt"));
}

struct HostileAction {
  const char* name;
  const char* item;
  std::function<void(QWidget*)> fill;
  // The listed names whose rename must be refused or skipped, given the list's order.
  std::function<Names(const Names& listed)> kept;
  // A few rows of the preview spelled out by hand: old name -> new name.
  QList<std::pair<QByteArray, QByteArray>> spotChecks;
  const char* actionButton;
};

void PrintTo(const HostileAction& action, std::ostream* out) { *out << action.name; }

class HostileActionTest : public HostileNamesTest,
                          public ::testing::WithParamInterface<HostileAction> {};

// The preview and the run agree name for name; a name the file system refuses, or one already
// taken, leaves its file as it was; links are renamed themselves and their targets never move.
TEST_P(HostileActionTest, RunsAsPreviewedAndHarmsNoFile) {
  const HostileAction& action = GetParam();
  const QMap<QByteArray, QByteArray> before = Snapshot(folder_.path());
  const QMap<QByteArray, QByteArray> outsideBefore = Snapshot(outside_.path());
  open();
  selectAll();
  const Names order = listed();
  QList<std::pair<QByteArray, QByteArray>> rows;
  runAction(action.item, [&](QWidget* dialog) {
    action.fill(dialog);
    if (Find<QPushButton>(dialog, "btnpreview") != nullptr) {
      Click(dialog, "btnpreview");
      rows = PreviewRows(dialog);
    }
    Click(dialog, action.actionButton);
  });

  const Names kept = action.kept(order);
  QMap<QByteArray, QByteArray> expected = before;
  if (rows.isEmpty()) {  // change case has no preview: its rule is spelled out in the checks
    for (const auto& check : action.spotChecks) rows << check;
  } else {
    ASSERT_EQ(rows.size(), order.size());
    for (qsizetype i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].first, order[i]);
    for (const auto& check : action.spotChecks)
      EXPECT_TRUE(rows.contains(check)) << check.first.constData();
  }
  for (const auto& [oldName, newName] : rows) {
    if (kept.contains(oldName) || oldName == newName) continue;
    expected.insert(newName, expected.take(oldName));
  }
  const QMap<QByteArray, QByteArray> after = Snapshot(folder_.path());
  EXPECT_EQ(after.keys(), expected.keys());
  EXPECT_EQ(after.values(), expected.values());
  EXPECT_EQ(Snapshot(outside_.path()), outsideBefore);
}

const QByteArray kLongBase(250, 'B');
const QByteArray kExtension = ".abcdefghijklmnopqrs";  // 20 characters

INSTANTIATE_TEST_SUITE_P(
    Actions, HostileActionTest,
    ::testing::Values(
        HostileAction{
            "UpperCase",
            "ChangeCaseofSelectedFiles1",
            [](QWidget* dialog) { Find<QRadioButton>(dialog, "rbuppercase")->setChecked(true); },
            // A.txt comes first and takes A.TXT; a.txt then finds it taken.
            [](const Names&) { return Names{"a.txt"}; },
            {{"bad\xff\xfe.txt", "BAD\xff\xfe.TXT"},
             {"line\nbreak.txt", "LINE\nBREAK.TXT"},
             {"back\\slash.txt", "BACK\\SLASH.TXT"},
             {"co:lon.txt", "CO:LON.TXT"},
             {"-dash.txt", "-DASH.TXT"},
             {kLongest, kLongest.toUpper()},
             {"A.txt", "A.TXT"},
             {"a.txt", "A.TXT"},
             {kLinkToFile, "LINK-TO-FILE.TXT"}},
            "btnok"},
        HostileAction{
            "LowerCase",
            "ChangeCaseofSelectedFiles1",
            [](QWidget* dialog) { Find<QRadioButton>(dialog, "rblowercase")->setChecked(true); },
            [](const Names&) { return Names{"A.txt"}; },
            {{"bad\xff\xfe.txt", "bad\xff\xfe.txt"},
             {"line\nbreak.txt", "line\nbreak.txt"},
             {"back\\slash.txt", "back\\slash.txt"},
             {"co:lon.txt", "co:lon.txt"},
             {"-dash.txt", "-dash.txt"},
             {kLongest, kLongest.toLower()},
             {"A.txt", "a.txt"},
             {"a.txt", "a.txt"},
             {kLinkToFile, kLinkToFile}},
            "btnok"},
        // 250 + counter + ".txt": up to 9 the name has 255 bytes, from 10 on it is too long.
        HostileAction{"NumberPastTheNameLimit",
                      "SimpleRenamebyNameand1",
                      [](QWidget* dialog) {
                        Find<QLineEdit>(dialog, "edname")->setText(QString::fromLatin1(kLongBase));
                        Find<QLineEdit>(dialog, "ednumber")->setText("5");
                      },
                      [](const Names& listed) { return listed.mid(5); },
                      {},
                      "btnrename"},
        HostileAction{"ExtensionOfTwentyCharacters",
                      "RenameFileExtensions1",
                      [](QWidget* dialog) {
                        Find<QLineEdit>(dialog, "edname")->setText(QString::fromLatin1(kExtension));
                      },
                      [](const Names&) { return Names{kLongest}; },
                      {{"co:lon.txt", "co:lon" + kExtension},
                       {"back\\slash.txt", "back\\slash" + kExtension},
                       {"bad\xff\xfe.txt", "bad\xff\xfe" + kExtension},
                       {kLongest, QByteArray(251, 'L') + kExtension}},
                      "btnrename"},
        HostileAction{"ReplaceGrowsTheLongestName",
                      "SearchandReplaceinSelectedFilenames1",
                      [](QWidget* dialog) {
                        Find<QLineEdit>(dialog, "edsearchname")->setText("L");
                        Find<QLineEdit>(dialog, "edreplacename")->setText("LL");
                      },
                      [](const Names&) { return Names{kLongest}; },
                      {{"line\nbreak.txt", "LLine\nbreak.txt"},
                       {"back\\slash.txt", "back\\sLLash.txt"},
                       {kLinkToFile, "LLink-to-fiLLe.txt"},
                       {"bad\xff\xfe.txt", "bad\xff\xfe.txt"}},
                      "btnrename"}),
    [](const ::testing::TestParamInfo<HostileAction>& info) {
      return std::string(info.param.name);
    });

TEST_F(HostileNamesTest, DeletingEveryListedEntryRemovesLinksNotTheirTargets) {
  const QMap<QByteArray, QByteArray> outsideBefore = Snapshot(outside_.path());
  open();
  selectAll();
  testing::AnswerBox("&Yes");
  QTest::mouseClick(Find<QPushButton>(form_.get(), "btndelete"), Qt::LeftButton);
  EXPECT_EQ(Sorted(Snapshot(folder_.path()).keys()),
            (Names{".hidden.txt", "dangling.txt", "fifo", "link-to-folder", "socket", "sub"}));
  EXPECT_TRUE(listed().isEmpty());
  EXPECT_EQ(Snapshot(outside_.path()), outsideBefore);
}

}  // namespace
}  // namespace velloran::testing
