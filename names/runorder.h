// The order a batch's renames run in. A file whose new name another file of the batch has now
// is renamed once that file has given the name up: a chain of such files (f1 -> f2 -> f3) runs
// from its free end, and a cycle (two files swapping names, or more in a ring) is opened by
// moving one file to a temporary name beside it and closed by moving that file to its new name
// last. The order follows from the batch's own names alone, compared as the folder compares
// names; what else the folder holds decides only whether a name is free.
#pragma once

#include "names/nametable.h"

#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace velloran {

// One step of a run.
struct RenameStep {
  enum class Kind : std::uint8_t {
    Rename,     // the row's turn: its file is renamed, when it is to be, to its new name
    SetAside,   // a cycle opens: the row's file goes to a temporary name beside it; the rows
                // up to the cycle's FromAside step are the rest of the cycle
    FromAside,  // the cycle closes: the file set aside takes its new name
  };
  std::int32_t row;  // rows are counted in 32 bits everywhere in a run: eight bytes a step
  Kind kind;
};

// Rows by the form in which the folder compares their names. The keys stay with the caller; the
// index keeps row numbers in one open-addressed array, quicker to fill and to ask than a map of
// nodes when a batch has 100,000 rows, and four bytes a slot.
class KeyIndex {
 public:
  static constexpr qsizetype kNoRow = -1;

  // An index over keys (one per row) with room for rows rows.
  KeyIndex(const NameTable& keys, size_t rows);
  // Adds row under its key, unless another row has that key already; returns the row the key
  // leads to from now on.
  qsizetype Add(qsizetype row);
  // The row whose key this is, or kNoRow.
  qsizetype Find(std::string_view key) const;
  // Asks the processor to fetch the slot where key's search begins. A loop over many rows
  // prefetches the key a few rows ahead, so that the slots of several rows are on their way
  // from memory at once rather than one after another.
  void Prefetch(std::string_view key) const {
    __builtin_prefetch(&slots_[std::hash<std::string_view>()(key) & mask_]);
  }
  static constexpr qsizetype kAhead = 8;
  // Prefetch of the key kAhead rows after row in keys, where there is one: for a loop that
  // takes keys' rows in order.
  void PrefetchAhead(const NameTable& keys, qsizetype row) const {
    if (row + kAhead < keys.size()) Prefetch(keys.view(row + kAhead));
  }

 private:
  size_t SlotOf(std::string_view key) const;

  const NameTable& keys_;
  std::vector<std::int32_t> slots_;  // a row, or kNoRow for a free slot
  size_t mask_;
};

// Whom each row of a batch waits for before its file can take its new name. Every row waits for
// one row at most, so the rows and their waits form a graph in which each part is a tree of
// chains leading either to a row that waits for nobody or into one cycle: ordering it and
// finding its cycles takes one pass.
class WaitGraph {
 public:
  enum class Wait : std::uint8_t {
    None,       // waits for nobody: its new name is free, its own (a change of case on a
                // case-blind folder), or held by a file that stays where it is
    ForHolder,  // for the row whose file has its new name now, to give it up
    ForFirst,   // for the row that gets the same new name before it, which keeps the name
  };
  static constexpr qsizetype kNoRow = KeyIndex::kNoRow;

  // takesPart tells the rows to be renamed; oldKeys holds every row's old name and newKeys the
  // new name of each row taking part, in the form the folder compares names in; holders gives
  // for each row taking part the row whose old name is its new name, or kNoRow. Of the rows
  // given one new name, the one whose file has that name and keeps it goes first, else the
  // first in list order.
  WaitGraph(const std::vector<bool>& takesPart, const NameTable& oldKeys, const NameTable& newKeys,
            const std::vector<std::int32_t>& holders);

  qsizetype size() const { return static_cast<qsizetype>(next_.size()); }
  // The row that row waits for, or kNoRow.
  qsizetype next(qsizetype row) const { return next_[static_cast<size_t>(row)]; }
  Wait wait(qsizetype row) const { return waits_[static_cast<size_t>(row)]; }

  // Visits every row once, each after the row it waits for, rows that wait for nobody in list
  // order. A cycle of rows each waiting for the holder of its new name goes to cycle() whole,
  // in waiting order: each member waits for the next, the last for the first. A cycle through a
  // row waiting for the first to get its name is cut there: that row cannot be renamed and
  // keeps its old name, so it goes first and the others follow in turn. Every other row goes to
  // single().
  template <class Single, class Cycle>
  void Walk(Single&& single, Cycle&& cycle) const;

 private:
  std::vector<std::int32_t> next_;
  std::vector<Wait> waits_;
};

template <class Single, class Cycle>
void WaitGraph::Walk(Single&& single, Cycle&& cycle) const {
  enum : std::uint8_t { kUnseen, kOnPath, kDone };
  const size_t count = next_.size();
  std::vector<std::uint8_t> state(count, kUnseen);
  std::vector<qsizetype> path;
  for (size_t start = 0; start < count; ++start) {
    if (state[start] == kDone) continue;
    // Along the waits to a row already visited, a row that waits for nobody, or a cycle.
    qsizetype row = static_cast<qsizetype>(start);
    while (row != kNoRow && state[static_cast<size_t>(row)] == kUnseen) {
      state[static_cast<size_t>(row)] = kOnPath;
      path.push_back(row);
      row = next_[static_cast<size_t>(row)];
    }
    size_t end = path.size();
    if (row != kNoRow && state[static_cast<size_t>(row)] == kOnPath) {
      size_t begin = end - 1;
      while (path[begin] != row) --begin;
      const std::span<const qsizetype> ring(path.data() + begin, end - begin);
      size_t cut = ring.size();
      for (size_t k = 0; k < ring.size() && cut == ring.size(); ++k)
        if (waits_[static_cast<size_t>(ring[k])] == Wait::ForFirst) cut = k;
      for (const qsizetype member : ring) state[static_cast<size_t>(member)] = kDone;
      if (cut == ring.size()) {
        cycle(ring);
      } else {
        // The cut row, then each row that waits for the one before it.
        for (size_t k = 0; k < ring.size(); ++k)
          single(ring[(cut + ring.size() - k) % ring.size()]);
      }
      end = begin;
    }
    while (end > 0) {
      --end;
      state[static_cast<size_t>(path[end])] = kDone;
      single(path[end]);
    }
    path.clear();
  }
}

}  // namespace velloran
