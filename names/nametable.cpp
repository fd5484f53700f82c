// Many names in one block.
#include "names/nametable.h"

#include <limits>
#include <new>

namespace velloran {

NameTable::NameTable(const QList<QByteArray>& names) {
  qsizetype bytes = 0;
  for (const QByteArray& name : names) bytes += name.size();
  reserve(names.size(), bytes);
  for (const QByteArray& name : names) append(name);
}

void NameTable::reserve(qsizetype names, qsizetype bytes) {
  ends_.reserve(static_cast<size_t>(names));
  block_.reserve(static_cast<size_t>(bytes + names));
}

void NameTable::append(std::string_view name) {
  // Four bytes say where a name ends: 4 GiB of names, far beyond what a folder lists.
  if (block_.size() + name.size() >= std::numeric_limits<std::uint32_t>::max())
    throw std::bad_alloc();
  block_.append(name);
  ends_.push_back(static_cast<std::uint32_t>(block_.size()));
  block_.push_back('\0');
}

void NameTable::shrink() {
  if (block_.capacity() > block_.size() + block_.size() / 4) block_.shrink_to_fit();
  if (ends_.capacity() > ends_.size() + ends_.size() / 4) ends_.shrink_to_fit();
}

QList<QByteArray> NameTable::toList() const {
  QList<QByteArray> names;
  names.reserve(size());
  for (qsizetype i = 0; i < size(); ++i) names.append(at(i).toByteArray());
  return names;
}

}  // namespace velloran
