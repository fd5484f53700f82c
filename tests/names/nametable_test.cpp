// A table of names shared by its copies: a copy that changes takes a block of its own, and the
// others keep what they had, as a batch's record keeps the names of the plan it came from.
#include "names/nametable.h"

#include "tests/support/plans.h"

#include <gtest/gtest.h>

#include <utility>

namespace velloran {
namespace {

using testing::Names;

TEST(NameTable, ACopyThatChangesLeavesTheOthersAsTheyWere) {
  const NameTable original(Names{"a.jpg", "b.jpg"});
  // Each way a copy can change: a name added, room made, shrunk, or emptied by a move.
  const struct {
    const char* name;
    void (*change)(NameTable&);
    Names after;
  } cases[] = {
      {"a name added",
       [](NameTable& t) { t.append(std::string_view("c.jpg")); },
       {"a.jpg", "b.jpg", "c.jpg"}},
      {"room made", [](NameTable& t) { t.reserve(1000, 100000); }, {"a.jpg", "b.jpg"}},
      {"shrunk", [](NameTable& t) { t.shrink(); }, {"a.jpg", "b.jpg"}},
      {"moved from", [](NameTable& t) { NameTable taken = std::move(t); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NameTable copy = original;
    const std::string_view before = original.view(1);
    c.change(copy);
    EXPECT_EQ(copy.toList(), c.after);
    EXPECT_EQ(original.toList(), (Names{"a.jpg", "b.jpg"}));
    // The original's names did not move: views into it stay valid.
    EXPECT_EQ(original.view(1).data(), before.data());
    EXPECT_EQ(before, "b.jpg");
  }
  // A table changed after it was copied: the copy keeps the names it was given.
  NameTable growing(Names{"x"});
  const NameTable kept = growing;
  for (int i = 0; i < 1000; ++i) growing.append(std::string_view("y"));
  EXPECT_EQ(kept.toList(), (Names{"x"}));
  EXPECT_EQ(growing.size(), 1001);
  EXPECT_TRUE(kept == NameTable(Names{"x"}));
  EXPECT_FALSE(kept == growing);
}

}  // namespace
}  // namespace velloran
