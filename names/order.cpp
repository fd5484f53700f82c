// The order the file and folder lists show names in.
#include "names/order.h"

#include "names/names.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <string>

namespace velloran {

namespace {

bool IsAscii(std::string_view name) {
  return std::all_of(name.cbegin(), name.cend(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The first units of a key packed into one number that orders as the key does (a shorter key,
// padded with zeros, comes first as it does by itself), so most comparisons are one integer
// comparison.
std::uint64_t LeadingUnits(const std::string& key) {
  std::uint64_t packed = 0;
  for (size_t i = 0; i < 8; ++i)
    packed = packed << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  return packed;
}

std::uint64_t LeadingUnits(const QString& key) {
  std::uint64_t packed = 0;
  for (qsizetype i = 0; i < 4; ++i)
    packed = packed << 16 | (i < key.size() ? key[i].unicode() : 0u);
  return packed;
}

// The positions of names in order of the key foldedKey gives each, ties by the raw bytes. Each
// name is folded once, not once per comparison, and the sort moves small entries, not the keys.
template <typename Key, typename FoldedKey>
std::vector<size_t> OrderByFoldedKey(const std::vector<std::string_view>& names,
                                     FoldedKey foldedKey) {
  struct Entry {
    std::uint64_t leading;
    size_t index;
  };
  std::vector<Key> keys;
  std::vector<Entry> entries;
  keys.reserve(names.size());
  entries.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    keys.push_back(foldedKey(names[i]));
    entries.push_back({LeadingUnits(keys.back()), i});
  }
  // std::string_view compares its bytes as unsigned, as QByteArray does.
  std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    if (a.leading != b.leading) return a.leading < b.leading;
    const int order = keys[a.index].compare(keys[b.index]);
    if (order != 0) return order < 0;
    return names[a.index] < names[b.index];
  });
  std::vector<size_t> order;
  order.reserve(entries.size());
  for (const Entry& entry : entries) order.push_back(entry.index);
  return order;
}

}  // namespace

std::vector<size_t> CaseBlindOrder(const std::vector<std::string_view>& names) {
  if (std::all_of(names.cbegin(), names.cend(), IsAscii)) {
    // Most folders: for ASCII text, case folding lowers A-Z and nothing else, and the order of
    // UTF-16 code units is the order of the bytes, so the keys can stay bytes.
    return OrderByFoldedKey<std::string>(names, [](std::string_view name) {
      std::string key(name);
      for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      return key;
    });
  }
  return OrderByFoldedKey<QString>(names, [](std::string_view name) {
    return DisplayName(QByteArray::fromRawData(name.data(), static_cast<qsizetype>(name.size())))
        .toCaseFolded();
  });
}

std::vector<size_t> CaseBlindOrder(const NameTable& names) {
  const qsizetype count = names.size();
  for (qsizetype i = 0; i < count; ++i) {
    if (IsAscii(names.view(i))) continue;
    std::vector<std::string_view> views;
    views.reserve(static_cast<size_t>(count));
    for (qsizetype k = 0; k < count; ++k) views.push_back(names.view(k));
    return CaseBlindOrder(views);
  }
  NameTable keys;
  keys.reserve(count, names.bytes());
  std::string key;
  for (qsizetype i = 0; i < count; ++i) {
    key.assign(names.view(i));
    for (char& c : key)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    keys.append(key);
  }
  struct Entry {
    std::uint64_t leading;
    std::uint32_t index;
  };
  std::vector<Entry> entries;
  entries.reserve(static_cast<size_t>(count));
  for (qsizetype i = 0; i < count; ++i) {
    const std::string_view folded = keys.view(i);
    std::uint64_t packed = 0;
    for (size_t k = 0; k < 8; ++k)
      packed = packed << 8 | (k < folded.size() ? static_cast<unsigned char>(folded[k]) : 0u);
    entries.push_back({packed, static_cast<std::uint32_t>(i)});
  }
  std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    if (a.leading != b.leading) return a.leading < b.leading;
    const int order = keys.view(a.index).compare(keys.view(b.index));
    if (order != 0) return order < 0;
    return names.view(a.index) < names.view(b.index);
  });
  std::vector<size_t> order;
  order.reserve(entries.size());
  for (const Entry& entry : entries) order.push_back(entry.index);
  return order;
}

void SortCaseBlind(QList<QByteArray>& names) {
  std::vector<std::string_view> views;
  views.reserve(static_cast<size_t>(names.size()));
  for (const QByteArray& name : names)
    views.emplace_back(name.constData(), static_cast<size_t>(name.size()));
  const std::vector<size_t> order = CaseBlindOrder(views);
  QList<QByteArray> sorted;
  sorted.reserve(names.size());
  for (size_t index : order) sorted.append(std::move(names[static_cast<qsizetype>(index)]));
  names = std::move(sorted);
}

}  // namespace velloran
