// Message boxes of the four kinds and the text of the error box.
#include "widgets/messages.h"
#include "tests/support/modal.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using testing::BoxSeen;

// '!' and ')' come before '.' in character order, while '/', digits and letters come after it.
// Only the latter get a full stop, the existing full stop gets none, and an empty message stays
// empty.
TEST(ErrorBox, AddsAFullStopOnlyAfterCharactersThatSortAfterIt) {
  const struct {
    QString message, shown;
  } cases[] = {
      {"Unable to write to /opt/velloran.ini", "Unable to write to /opt/velloran.ini."},
      {"Disk full 9", "Disk full 9."},
      {"Stopped!", "Stopped!"},
      {"(see above)", "(see above)"},
      {"Done.", "Done."},
      {"Path /", "Path /."},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorBoxText(c.message), c.shown);
}

TEST(MessageBoxes, CarryTheirKindAsCaptionAndTheAskedButtons) {
  const struct {
    BoxKind kind;
    BoxButtons buttons;
    QString press;
    QString caption;
    QStringList shown;
    BoxAnswer answer;
  } cases[] = {
      {BoxKind::Warning, BoxButtons::Ok, "OK", "Warning", {"OK"}, BoxAnswer::Ok},
      {BoxKind::Information, BoxButtons::Ok, "OK", "Information", {"OK"}, BoxAnswer::Ok},
      {BoxKind::Confirm, BoxButtons::YesNo, "&Yes", "Confirm", {"&Yes", "&No"}, BoxAnswer::Yes},
      {BoxKind::Error, BoxButtons::YesNo, "&No", "Error", {"&Yes", "&No"}, BoxAnswer::No},
  };
  for (const auto& c : cases) {
    BoxSeen seen;
    // The answer is arranged before the modal box opens. seen records what the box showed.
    testing::AnswerBox(c.press, &seen);
    // The CRLF line break reaches the box unchanged.
    EXPECT_EQ(MessageDlg(nullptr, c.kind, "Line one\r\nLine two", c.buttons), c.answer);
    EXPECT_EQ(seen.caption, c.caption);
    EXPECT_EQ(seen.text, "Line one\r\nLine two");
    EXPECT_EQ(seen.buttons, c.shown);
  }
}

TEST(MessageBoxes, TheErrorBoxIsCaptionedWithTheApplicationTitle) {
  BoxSeen seen;
  testing::AnswerBox("OK", &seen);
  // The message goes through the same text rule, so a full stop is added after its final "i".
  ShowErrorBox(nullptr, "Unable to write to /x.ini");
  EXPECT_EQ(seen.caption, QApplication::applicationName());
  EXPECT_EQ(seen.text, "Unable to write to /x.ini.");
}

}  // namespace
}  // namespace velloran
