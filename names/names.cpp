// Text rules that turn one file name into another.
#include "names/names.h"

#include <QChar>
#include <QStringDecoder>
#include <algorithm>
#include <charconv>
#include <vector>

namespace velloran {

namespace {

bool IsDelimiter(char c) { return c == '.' || c == '/' || c == '\\' || c == ':'; }

// Index of the last extension delimiter, or -1.
qsizetype LastDelimiter(const QByteArray& name) {
  const char* bytes = name.constData();
  for (qsizetype i = name.size() - 1; i >= 0; --i)
    if (IsDelimiter(bytes[i])) return i;
  return -1;
}

// Where the extension starts (at its dot), or the name's length when it has none.
qsizetype ExtensionStart(const QByteArray& name) {
  const qsizetype at = LastDelimiter(name);
  return at >= 0 && name.constData()[at] == '.' ? at : name.size();
}

// One unit of text for the case-blind search: a whole UTF-8 sequence, or a single byte that is
// not part of one. A stray byte gets a key above the Unicode range so it only equals itself.
struct Unit {
  qsizetype offset;
  qsizetype length;
  char32_t key;
};

// Decodes one well-formed UTF-8 sequence at position i; returns its length, or 0 when the bytes
// there are not one (overlong forms, surrogates and values above U+10FFFF are not).
int DecodeUtf8(const QByteArray& text, qsizetype i, char32_t& codePoint) {
  const auto byte = [&](qsizetype k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  int length;
  char32_t value;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (int k = 1; k < length; ++k) {
    const unsigned char next = byte(i + k);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  codePoint = value;
  return length;
}

std::vector<Unit> FoldedUnits(const QByteArray& text) {
  std::vector<Unit> units;
  units.reserve(static_cast<size_t>(text.size()));
  for (qsizetype i = 0; i < text.size();) {
    char32_t codePoint = 0;
    const int length = DecodeUtf8(text, i, codePoint);
    if (length == 0) {
      units.push_back({i, 1, 0x110000u + static_cast<unsigned char>(text[i])});
      ++i;
    } else {
      units.push_back({i, length, QChar::toCaseFolded(codePoint)});
      i += length;
    }
  }
  return units;
}

}  // namespace

QByteArray ExtractFileExt(const QByteArray& name) {
  const qsizetype start = ExtensionStart(name);
  if (start == name.size()) return {};
  return name.sliced(start);
}

QByteArrayView ExtensionOf(const QByteArray& name) {
  return QByteArrayView(name).sliced(ExtensionStart(name));
}

QByteArray BasePart(const QByteArray& name) { return name.first(ExtensionStart(name)); }

QByteArray ChangeFileExt(const QByteArray& name, const QByteArray& newExtension) {
  const qsizetype kept = ExtensionStart(name);
  QByteArray result;
  result.reserve(kept + newExtension.size());
  result.append(name.constData(), kept).append(newExtension);
  return result;
}

QByteArray StringReplace(const QByteArray& text, const QByteArray& search,
                         const QByteArray& replacement) {
  if (text.isEmpty() || search.isEmpty()) return text;
  const std::vector<Unit> textUnits = FoldedUnits(text);
  const std::vector<Unit> searchUnits = FoldedUnits(search);
  const size_t n = textUnits.size();
  const size_t m = searchUnits.size();

  QByteArray result;
  qsizetype copiedUpTo = 0;
  size_t i = 0;
  while (i + m <= n) {
    size_t k = 0;
    while (k < m && textUnits[i + k].key == searchUnits[k].key) ++k;
    if (k < m) {
      ++i;
      continue;
    }
    result += text.mid(copiedUpTo, textUnits[i].offset - copiedUpTo);
    result += replacement;
    const Unit& last = textUnits[i + m - 1];
    copiedUpTo = last.offset + last.length;
    i += m;
  }
  result += text.mid(copiedUpTo);
  return result;
}

QByteArray CaseFoldedName(const QByteArray& name) {
  const bool ascii = std::all_of(name.cbegin(), name.cend(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return LowerCase(name);
  QByteArray folded;
  folded.reserve(name.size());
  for (qsizetype i = 0; i < name.size();) {
    char32_t codePoint = 0;
    const int length = DecodeUtf8(name, i, codePoint);
    if (length == 0) {
      folded += name[i++];
      continue;
    }
    const char32_t folding = QChar::toCaseFolded(codePoint);
    folded += QString::fromUcs4(&folding, 1).toUtf8();
    i += length;
  }
  return folded;
}

QByteArray UpperCase(const QByteArray& text) {
  QByteArray result = text;
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return result;
}

QByteArray LowerCase(const QByteArray& text) {
  QByteArray result = text;
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return result;
}

QByteArray CounterText(std::int64_t number, bool padded) {
  char text[kCounterTextMax];
  return QByteArray(text, WriteCounterText(text, number, padded));
}

qsizetype WriteCounterText(char* text, std::int64_t number, bool padded) {
  // Work on the magnitude as unsigned so that the most negative value has one too.
  const bool negative = number < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  char digits[kCounterTextMax];
  const qsizetype length = std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits;
  char* out = text;
  if (negative) *out++ = '-';
  for (qsizetype zeros = padded ? 5 - length : 0; zeros > 0; --zeros) *out++ = '0';
  out = std::copy(digits, digits + length, out);
  return out - text;
}

// ASCII names are settled without a copy, since every rename asks.
bool SameLettersAnyCase(const QByteArray& first, const QByteArray& second) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  if (std::equal(first.cbegin(), first.cend(), second.cbegin(), second.cend(),
                 [&](char a, char b) { return lower(a) == lower(b); }))
    return true;
  const auto ascii = [](const QByteArray& name) {
    return std::all_of(name.cbegin(), name.cend(), [](char c) { return (c & 0x80) == 0; });
  };
  if (ascii(first) && ascii(second)) return false;
  return CaseFoldedName(first) == CaseFoldedName(second);
}

QByteArray JoinPath(const QByteArray& folder, const QByteArray& name) {
  QByteArray path;
  path.reserve(folder.size() + 1 + name.size());
  path.append(folder).append('/').append(name);
  return path;
}

QByteArray ChildPath(QByteArray folder, const QByteArray& name) {
  while (folder.endsWith('/')) folder.chop(1);
  return folder + '/' + name;
}

bool IsPlainName(const QByteArray& name) {
  const qsizetype size = name.size();
  const char* bytes = name.constData();
  if (size == 0 || (bytes[0] == '.' && (size == 1 || (size == 2 && bytes[1] == '.')))) return false;
  return std::none_of(bytes, bytes + size, [](char c) { return c == '/' || c == '\0'; });
}

bool IsValidNewName(const QByteArray& name, const QByteArray& oldName) {
  if (!IsPlainName(name)) return false;
  // How often each control character occurs: index 0x20 counts 0x7F.
  const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; };
  if (std::none_of(name.cbegin(), name.cend(), isControl)) return true;
  int balance[0x21] = {};
  const auto slot = [](char c) { return c == '\x7f' ? 0x20 : static_cast<unsigned char>(c); };
  for (char c : oldName)
    if (isControl(c)) ++balance[slot(c)];
  for (char c : name)
    if (isControl(c) && --balance[slot(c)] < 0) return false;
  return true;
}

QString DisplayName(QByteArrayView bytes) {
  // QString::fromUtf8 drops a byte-order mark at the start; at the start of a name it is one of
  // the name's characters, and the name must show with it.
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  return decoder(bytes);
}

QByteArray NameBytes(const QString& text) { return text.toUtf8(); }

}  // namespace velloran
