// Text rules that turn one file name into another.
#include "rules/names.h"

#include <QChar>
#include <QStringDecoder>
#include <vector>

namespace velloran {

namespace {

bool IsDelimiter(char c) { return c == '.' || c == '/' || c == '\\' || c == ':'; }

// Index of the last extension delimiter, or -1.
qsizetype LastDelimiter(const QByteArray& name) {
  for (qsizetype i = name.size() - 1; i >= 0; --i)
    if (IsDelimiter(name[i])) return i;
  return -1;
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
  const qsizetype at = LastDelimiter(name);
  if (at < 0 || name[at] != '.') return {};
  return name.mid(at);
}

QByteArray BasePart(const QByteArray& name) {
  return name.left(name.size() - ExtractFileExt(name).size());
}

QByteArray ChangeFileExt(const QByteArray& name, const QByteArray& newExtension) {
  const qsizetype at = LastDelimiter(name);
  const QByteArray kept = (at >= 0 && name[at] == '.') ? name.left(at) : name;
  return kept + newExtension;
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
  // Work on the magnitude as unsigned so that the most negative value has one too.
  const bool negative = number < 0;
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(number)
                                     : static_cast<std::uint64_t>(number);
  QByteArray digits = QByteArray::number(static_cast<qulonglong>(magnitude));
  if (padded && digits.size() < 5) digits.prepend(QByteArray(5 - digits.size(), '0'));
  return negative ? '-' + digits : digits;
}

QByteArray JoinPath(const QByteArray& folder, const QByteArray& name) {
  return folder + '/' + name;
}

bool IsPlainName(const QByteArray& name) {
  return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') &&
         !name.contains('\0');
}

QString DisplayName(const QByteArray& bytes) {
  // QString::fromUtf8 drops a byte-order mark at the start; at the start of a name it is one of
  // the name's characters, and the name must show with it.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                   QStringDecoder::Flag::ConvertInitialBom);
  return decoder(bytes);
}

QByteArray NameBytes(const QString& text) { return text.toUtf8(); }

}  // namespace velloran
