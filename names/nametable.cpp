// Many names in one block.
#include "names/nametable.h"

#include <limits>
#include <new>

namespace velloran {

const NameTable::Block NameTable::kNoNames;

NameTable::Block& NameTable::Own() {
  // A table no other copy shares cannot be copied meanwhile: only its owner reaches it.
  if (!block_)
    block_ = std::make_shared<Block>();
  else if (block_.use_count() > 1)
    block_ = std::make_shared<Block>(*block_);
  return *block_;
}

NameTable::NameTable(const QList<QByteArray>& names) {
  qsizetype bytes = 0;
  for (const QByteArray& name : names) bytes += name.size();
  reserve(names.size(), bytes);
  for (const QByteArray& name : names) append(name);
}

void NameTable::reserve(qsizetype names, qsizetype bytes) {
  Block& block = Own();
  block.ends.reserve(static_cast<size_t>(names));
  block.bytes.reserve(static_cast<size_t>(bytes + names));
}

void NameTable::append(std::string_view name) {
  // Four bytes say where a name ends: 4 GiB of names, far beyond what a folder lists.
  Block& block = Own();
  if (block.bytes.size() + name.size() >= std::numeric_limits<std::uint32_t>::max())
    throw std::bad_alloc();
  block.bytes.append(name);
  block.ends.push_back(static_cast<std::uint32_t>(block.bytes.size()));
  block.bytes.push_back('\0');
}

void NameTable::shrink() {
  // A shared block is left as it is: shrinking it would take a copy.
  if (!block_ || block_.use_count() > 1) return;
  Block& block = *block_;
  if (block.bytes.capacity() > block.bytes.size() + block.bytes.size() / 4)
    block.bytes.shrink_to_fit();
  if (block.ends.capacity() > block.ends.size() + block.ends.size() / 4) block.ends.shrink_to_fit();
}

QList<QByteArray> NameTable::toList() const {
  QList<QByteArray> names;
  names.reserve(size());
  for (qsizetype i = 0; i < size(); ++i) names.append(at(i).toByteArray());
  return names;
}

}  // namespace velloran
