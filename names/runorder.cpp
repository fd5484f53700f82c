// Whom each row of a batch waits for.
#include "names/runorder.h"

#include <bit>
#include <functional>

namespace velloran {

KeyIndex::KeyIndex(const NameTable& keys, size_t rows)
    : keys_(keys), slots_(std::bit_ceil(2 * rows + 2), kNoRow), mask_(slots_.size() - 1) {}

size_t KeyIndex::SlotOf(std::string_view key) const {
  size_t slot = std::hash<std::string_view>()(key) & mask_;
  while (slots_[slot] != kNoRow && keys_.view(slots_[slot]) != key) slot = (slot + 1) & mask_;
  return slot;
}

qsizetype KeyIndex::Add(qsizetype row) {
  std::int32_t& slot = slots_[SlotOf(keys_.view(row))];
  if (slot == kNoRow) slot = static_cast<std::int32_t>(row);
  return slot;
}

qsizetype KeyIndex::Find(std::string_view key) const { return slots_[SlotOf(key)]; }

WaitGraph::WaitGraph(const std::vector<bool>& takesPart, const NameTable& oldKeys,
                     const NameTable& newKeys, const std::vector<std::int32_t>& holders)
    : next_(takesPart.size(), kNoRow), waits_(takesPart.size(), Wait::None) {
  const size_t count = takesPart.size();
  const auto same = [&](size_t row) {
    return newKeys.view(static_cast<qsizetype>(row)) == oldKeys.view(static_cast<qsizetype>(row));
  };
  // Who gets each new name: a file that keeps its name in another case before any other, since
  // it never gives the name up; else the first in list order.
  KeyIndex first(newKeys, count);
  for (size_t row = 0; row < count; ++row)
    if (takesPart[row] && same(row)) first.Add(static_cast<qsizetype>(row));
  for (size_t row = 0; row < count; ++row) {
    first.PrefetchAhead(newKeys, static_cast<qsizetype>(row));
    if (!takesPart[row] || same(row)) continue;
    const qsizetype firstRow = first.Add(static_cast<qsizetype>(row));
    if (firstRow != static_cast<qsizetype>(row)) {
      next_[row] = static_cast<std::int32_t>(firstRow);
      waits_[row] = Wait::ForFirst;
      continue;
    }
    const qsizetype holder = holders[row];
    if (holder != kNoRow && holder != static_cast<qsizetype>(row) &&
        takesPart[static_cast<size_t>(holder)]) {
      next_[row] = static_cast<std::int32_t>(holder);
      waits_[row] = Wait::ForHolder;
    }
  }
}

}  // namespace velloran
