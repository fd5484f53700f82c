// The order the lists show names in.
#include "names/order.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(Order, SortIsCaseBlindWithTiesInByteOrder) {
  const struct {
    QList<QByteArray> names, sorted;
  } cases[] = {
      {{"photo2.jpg", "photo10.jpg", "photo1.jpg"}, {"photo1.jpg", "photo10.jpg", "photo2.jpg"}},
      {{"c.txt", "B.txt", "a.txt"}, {"a.txt", "B.txt", "c.txt"}},
      {{"a.txt", "B.txt", "A.txt"}, {"A.txt", "a.txt", "B.txt"}},
      // É and é fold alike and sort after z, as their code points do.
      {{"\xC3\xA9lan", "Zeta", "\xC3\x89lan"}, {"Zeta", "\xC3\x89lan", "\xC3\xA9lan"}},
      // Broken UTF-8 shows as the same replacement character; the bytes still tell them apart.
      {{"x\xFF", "x\xFE", "X"}, {"X", "x\xFE", "x\xFF"}},
      // Punctuation between Z and a, names alike in their first eight letters, and a name that
      // is the start of others; the same names with one beyond ASCII keep the same order.
      {{"photo_0001.JPEG", "photoa", "Photo_0001.jpg", "photo_1", "photo_0001.jpg", "PHOTO[1]",
        "photo^1", "photo"},
       {"photo", "PHOTO[1]", "photo^1", "photo_0001.JPEG", "Photo_0001.jpg", "photo_0001.jpg",
        "photo_1", "photoa"}},
      {{"photo_0001.JPEG", "photoa", "\xC3\xA9", "Photo_0001.jpg", "photo_1", "photo_0001.jpg",
        "PHOTO[1]", "photo^1", "photo"},
       {"photo", "PHOTO[1]", "photo^1", "photo_0001.JPEG", "Photo_0001.jpg", "photo_0001.jpg",
        "photo_1", "photoa", "\xC3\xA9"}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    QList<QByteArray> names = c.names;
    SortCaseBlind(names);
    EXPECT_EQ(names, c.sorted) << c.names.join(' ').constData();
    // The names in one block, as the file list reads them, sort the same way.
    const NameTable table(c.names);
    QList<QByteArray> fromTable;
    for (const size_t index : CaseBlindOrder(table))
      fromTable << table.at(static_cast<qsizetype>(index)).toByteArray();
    EXPECT_EQ(fromTable, c.sorted) << c.names.join(' ').constData();
  }
}

}  // namespace
}  // namespace velloran
