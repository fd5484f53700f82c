// Many names in one block: each name's bytes followed by a NUL, one after another, and where
// each ends. A batch of a million names then costs its bytes and four more per name, not an
// allocation apiece, and a name handed to a system call is already a C string. Copies of a table
// share its block until one of them changes: a batch's record and the plan it came from, or an
// undo and its batch, hold a million names once.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velloran {

class NameTable {
 public:
  NameTable() = default;
  explicit NameTable(const QList<QByteArray>& names);

  // Room for this many names of this many bytes in all, so that filling the table moves nothing.
  void reserve(qsizetype names, qsizetype bytes);
  void append(std::string_view name);
  void append(const QByteArray& name) {
    append(std::string_view(name.constData(), static_cast<size_t>(name.size())));
  }
  // Gives back what the block holds beyond its names, when that is much.
  void shrink();

  qsizetype size() const { return static_cast<qsizetype>(block().ends.size()); }
  bool empty() const { return size() == 0; }
  // Every name's bytes together, their NULs not counted.
  qsizetype bytes() const { return static_cast<qsizetype>(block().bytes.size()) - size(); }

  // The name at i, a view into the block: it stays valid, and is followed by a NUL, until the
  // table changes.
  std::string_view view(qsizetype i) const {
    const Block& names = block();
    const size_t begin = i == 0 ? 0 : names.ends[static_cast<size_t>(i) - 1] + 1;
    return {names.bytes.data() + begin, names.ends[static_cast<size_t>(i)] - begin};
  }
  QByteArrayView at(qsizetype i) const {
    const std::string_view name = view(i);
    return {name.data(), static_cast<qsizetype>(name.size())};
  }
  // The name at i as a byte array over the block's own bytes, made without a copy, for a call
  // that takes a byte array and keeps none of it: valid only while the table stays as it is.
  QByteArray borrowed(qsizetype i) const {
    const std::string_view name = view(i);
    return QByteArray::fromRawData(name.data(), static_cast<qsizetype>(name.size()));
  }
  QList<QByteArray> toList() const;

  friend bool operator==(const NameTable& a, const NameTable& b) {
    return a.block_ == b.block_ ||
           (a.block().ends == b.block().ends && a.block().bytes == b.block().bytes);
  }

 private:
  struct Block {
    std::string bytes;
    std::vector<std::uint32_t> ends;  // where each name ends, before its NUL
  };
  const Block& block() const { return block_ ? *block_ : kNoNames; }
  // The block, this table's own to change: a shared one is copied first.
  Block& Own();

  static const Block kNoNames;
  std::shared_ptr<Block> block_;
};

}  // namespace velloran
