// Properties of the name rules and of the INI settings file that hold for any input.
#include "tests/fuzz/invariants.h"

#include "files/inifile.h"
#include "files/journal.h"
#include "files/velloranerror.h"
#include "names/names.h"
#include "names/newnames.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <charconv>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

namespace velloran::fuzz {

namespace {

// Takes the input apart into pieces, each led by a length byte, the rest as the last piece.
class Pieces {
 public:
  // Only the pointer and size are kept, so the input bytes must outlive the Pieces.
  Pieces(const std::uint8_t* data, std::size_t size)
      : data_(reinterpret_cast<const char*>(data)), size_(size) {}
  // The length byte taken modulo longest+1 gives 0..longest, then it is clipped to what remains.
  // With longest 16 and a byte of 200, the piece is 200 % 17 = 13 bytes, or fewer near the end.
  // Once the input is used up, the result is empty and nothing more is consumed.
  QByteArray next(std::size_t longest) {
    if (at_ >= size_) return {};
    const std::size_t wanted = static_cast<unsigned char>(data_[at_++]) % (longest + 1);
    const std::size_t length = std::min(wanted, size_ - at_);
    const QByteArray piece(data_ + at_, static_cast<qsizetype>(length));
    at_ += length;
    return piece;
  }
  // Reads up to eight bytes big-endian. If the input ends early the value is shorter, so a final
  // 01 02 gives 0x0102, and no bytes at all gives 0.
  std::uint64_t number() {
    std::uint64_t value = 0;
    for (int i = 0; i < 8 && at_ < size_; ++i)
      value = (value << 8) | static_cast<unsigned char>(data_[at_++]);
    return value;
  }
  // Takes everything left. Any later next() or number() then sees an exhausted input and returns
  // empty or 0.
  QByteArray rest() {
    const QByteArray piece(data_ + at_, static_cast<qsizetype>(size_ - at_));
    at_ = size_;
    return piece;
  }

 private:
  const char* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Renders at most 200 bytes inside quotes. Printable ASCII stays as is, while the quote, the
// backslash and every other byte become \xNN, so 0x0A shows as \x0a. A longer input gets "..."
// after the closing quote.
std::string Show(const QByteArray& bytes) {
  std::ostringstream out;
  out << '"';
  for (const char c : bytes.left(200)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
      out << c;
    } else {
      const char* hex = "0123456789abcdef";
      out << "\\x" << hex[byte >> 4] << hex[byte & 15];
    }
  }
  out << (bytes.size() > 200 ? "\"..." : "\"");
  return out.str();
}

// Collects the first broken property.
class Findings {
 public:
  // Only the first failing description is kept; later failures are ignored. first() is therefore
  // empty exactly when every property held, which is what the fuzz target tests.
  void expect(bool holds, const std::string& property) {
    if (!holds && first_.empty()) first_ = property;
  }
  const std::string& first() const { return first_; }

 private:
  std::string first_;
};

// These are the characters that may not follow the leading dot of a clean extension.
bool IsDelimiter(char c) { return c == '.' || c == '/' || c == '\\' || c == ':'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAscii(const QByteArray& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}
// Qt's decoding, keeping a byte-order mark at the start as the character it is in a name.
QString Decoded(const QByteArray& text) {
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  return decoder(text);
}

QList<uint> CodePoints(const QByteArray& text) { return Decoded(text).toUcs4(); }

// Validity is read from the decoder's error flag after a full stateless decode. Each call uses a
// fresh decoder, so no state leaks between inputs.
bool IsValidUtf8(const QByteArray& text) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The decoding happens when the result becomes a string.
  [[maybe_unused]] const QString decoded = decoder(text);
  return !decoder.hasError();
}

// An extension as ChangeFileExt should take it apart again: a dot, then no delimiter.
bool IsCleanExtension(const QByteArray& extension) {
  // A lone "." counts as clean because the loop has nothing to check. ".tar.gz" is not clean,
  // since its second dot is a delimiter.
  if (!extension.startsWith('.')) return false;
  for (qsizetype i = 1; i < extension.size(); ++i)
    if (IsDelimiter(extension[i])) return false;
  return true;
}

// Case-blind replace for ASCII text, written plainly: the reference for ASCII inputs.
QByteArray AsciiReplace(const QByteArray& text, const QByteArray& search,
                        const QByteArray& replacement) {
  // This guard is needed because an empty search would be found at the same offset every time and
  // the loop would never advance.
  if (search.isEmpty()) return text;
  // ASCII lowering keeps every byte in place, so match offsets in the folded text are valid
  // offsets in the original. For "AbAb" with search "ab" and replacement "x", the result is "xx".
  const QByteArray foldedText = text.toLower();
  const QByteArray foldedSearch = search.toLower();
  QByteArray result;
  qsizetype from = 0;
  for (qsizetype found = foldedText.indexOf(foldedSearch, from); found >= 0;
       found = foldedText.indexOf(foldedSearch, from)) {
    result += text.mid(from, found - from) + replacement;
    // Scanning resumes after the whole match, so matches never overlap; "aaa" with search "aa"
    // replaces only the first two.
    from = found + search.size();
  }
  return result + text.mid(from);
}

// Case-blind replace for valid UTF-8, through Qt's own decoder and per-code-point folding.
QByteArray Utf8Replace(const QByteArray& text, const QByteArray& search,
                       const QByteArray& replacement) {
  if (search.isEmpty()) return text;
  const QList<uint> codePoints = CodePoints(text);
  const QList<uint> wanted = CodePoints(search);
  std::vector<qsizetype> offsets;  // byte offset of each code point, and the end
  qsizetype offset = 0;
  for (const uint c : codePoints) {
    offsets.push_back(offset);
    // These are the UTF-8 byte lengths of each code point, so U+00E9 takes 2 bytes. The offsets
    // are right only for valid UTF-8, where no byte was turned into a replacement character.
    offset += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  }
  offsets.push_back(offset);
  // Folding is one code point to one code point, so a match always spans exactly as many code
  // points as the search.
  const auto fold = [](uint c) { return QChar::toCaseFolded(static_cast<char32_t>(c)); };
  QByteArray result;
  qsizetype copied = 0;
  qsizetype i = 0;
  // A failed start moves on by one code point; a match jumps past its end, again without overlap.
  while (i + wanted.size() <= codePoints.size()) {
    qsizetype k = 0;
    while (k < wanted.size() && fold(codePoints[i + k]) == fold(wanted[k])) ++k;
    if (k < wanted.size()) {
      ++i;
      continue;
    }
    // The untouched original bytes since the last match are copied, then the replacement. This
    // keeps the text's own case and bytes outside matches.
    result += text.mid(copied, offsets[i] - copied) + replacement;
    copied = offsets[i + wanted.size()];
    i += wanted.size();
  }
  return result + text.mid(copied);
}

}  // namespace

// The input splits into search (up to 16 bytes), replacement (16), extension (24), base (16), an
// eight-byte counter, and the rest as the name. Every rule is checked, and the first broken one is
// returned, or an empty string.
std::string CheckNameRules(const std::uint8_t* data, std::size_t size) {
  Pieces pieces(data, size);
  const QByteArray search = pieces.next(16);
  const QByteArray replacement = pieces.next(16);
  const QByteArray extension = pieces.next(24);
  const QByteArray base = pieces.next(16);
  // Inputs with the top bit set give negative counters, so negative numbering is exercised too.
  const auto counter = static_cast<std::int64_t>(pieces.number());
  const QByteArray name = pieces.rest();
  Findings check;
  const std::string input = " for name " + Show(name);

  // The extension and the base part split the name, at its last delimiter.
  const QByteArray ext = ExtractFileExt(name);
  // For a name "a.b.c" this requires BasePart to be "a.b" whenever ExtractFileExt is ".c", with
  // nothing lost or doubled.
  check.expect(BasePart(name) + ext == name, "BasePart + ExtractFileExt == name" + input);
  check.expect(ext.isEmpty() || IsCleanExtension(ext),
               "ExtractFileExt is empty or a dot with no delimiter after it" + input);
  // Putting back a name's own extension must be a no-op, even when that extension is empty.
  check.expect(ChangeFileExt(name, ext) == name, "ChangeFileExt(name, its own extension)" + input);
  const QByteArray changed = ChangeFileExt(name, extension);
  check.expect(changed == BasePart(name) + extension,
               "ChangeFileExt keeps the base part and appends the extension" + input);
  // Only a clean extension must round-trip. If ".tar.gz" is appended, ExtractFileExt would return
  // ".gz", so that case is skipped.
  if (IsCleanExtension(extension))
    check.expect(ExtractFileExt(changed) == extension,
                 "ExtractFileExt(ChangeFileExt(name, e)) == e" + input + " e " + Show(extension));

  // Letter case: only ASCII letters change, and only into their other case.
  const QByteArray upper = UpperCase(name);
  const QByteArray lower = LowerCase(name);
  bool caseBytesHold = upper.size() == name.size() && lower.size() == name.size();
  // Non-letters, including every byte of a multi-byte UTF-8 sequence, must come out unchanged in
  // both cases.
  for (qsizetype i = 0; caseBytesHold && i < name.size(); ++i) {
    const char c = name[i];
    // An ASCII letter's two cases differ only in the bit 0x20.
    caseBytesHold = IsAsciiLetter(c) ? upper[i] == (c & ~0x20) && lower[i] == (c | 0x20)
                                     : upper[i] == c && lower[i] == c;
  }
  check.expect(caseBytesHold, "UpperCase/LowerCase change ASCII letters only" + input);
  // Because only ASCII letters move, applying the opposite case to either result lands on the
  // other result.
  check.expect(UpperCase(lower) == upper && LowerCase(upper) == lower,
               "UpperCase and LowerCase undo each other's letters" + input);
  check.expect(CaseChangedName(name, true) == upper && CaseChangedName(name, false) == lower,
               "CaseChangedName is the whole name in one case" + input);

  // Case-blind replace.
  const std::string replaceInput =
      input + " search " + Show(search) + " replacement " + Show(replacement);
  // The replace under test is checked against each reference that applies to this input.
  const QByteArray replaced = StringReplace(name, search, replacement);
  if (search.isEmpty()) check.expect(replaced == name, "an empty search changes nothing" + input);
  // A non-empty search can only remove bytes when the replacement is empty; an empty search leaves
  // the name as is.
  if (replacement.isEmpty())
    check.expect(replaced.size() <= name.size(), "removing never lengthens" + replaceInput);
  if (IsAscii(name) && IsAscii(search))
    check.expect(replaced == AsciiReplace(name, search, replacement),
                 "StringReplace agrees with a plain ASCII replace" + replaceInput);
  // Utf8Replace is used as the reference only here, because its byte offsets assume valid UTF-8 in
  // both name and search.
  if (IsValidUtf8(name) && IsValidUtf8(search)) {
    check.expect(replaced == Utf8Replace(name, search, replacement),
                 "StringReplace agrees with a replace over Qt's decoding" + replaceInput);
    // Putting the search text back in for each match changes no folded code point.
    const QByteArray same = StringReplace(name, search, search);
    // With name "ABC" and search "b", the result "AbC" differs in bytes but folds code point by
    // code point to the same "abc".
    const QList<uint> before = CodePoints(name);
    const QList<uint> after = CodePoints(same);
    bool foldsAlike = before.size() == after.size();
    for (qsizetype i = 0; foldsAlike && i < before.size(); ++i)
      foldsAlike = QChar::toCaseFolded(static_cast<char32_t>(before[i])) ==
                   QChar::toCaseFolded(static_cast<char32_t>(after[i]));
    check.expect(foldsAlike, "StringReplace(x, s, s) folds like x" + replaceInput);
  }
  // Without letters an ASCII search matches only its own bytes (no other character folds to an
  // ASCII digit or sign), so putting it back changes nothing.
  if (!search.isEmpty() && search == replacement && IsAscii(search) &&
      search.toLower() == search.toUpper())
    check.expect(replaced == name,
                 "an ASCII search without letters replaced by itself" + replaceInput);
  // The replace works on the base part alone, so a search of "txt" cannot touch the ".txt"
  // extension.
  check.expect(ReplacedName(name, search, replacement) ==
                   StringReplace(BasePart(name), search, replacement) + ext,
               "ReplacedName replaces in the base part and keeps the extension" + replaceInput);

  // Counter text and numbered names.
  QByteArray expectedDigits = QByteArray::number(static_cast<qlonglong>(counter));
  // Unpadded text is the ordinary decimal number, so -7 gives "-7".
  check.expect(CounterText(counter, false) == expectedDigits,
               "CounterText is the plain decimal number " + expectedDigits.toStdString());
  // The padded text must parse back in full with std::from_chars, which accepts no '+'. It must
  // have at least five characters besides a minus sign, so 42 needs five digits and -42 needs six
  // characters.
  const QByteArray padded = CounterText(counter, true);
  std::int64_t parsed = 0;
  const auto [end, error] =
      std::from_chars(padded.constData(), padded.constData() + padded.size(), parsed);
  check.expect(
      error == std::errc() && end == padded.constData() + padded.size() && parsed == counter &&
          padded.size() - (counter < 0 ? 1 : 0) >= 5,
      "padded CounterText reads back and has at least five digits " + padded.toStdString());
  // The counter's parity picks padded or plain, so both forms meet every name.
  const QByteArray numbered = NumberedName(name, base, counter, counter % 2 == 0);
  check.expect(numbered == base + CounterText(counter, counter % 2 == 0) + ext,
               "NumberedName is base + counter + extension" + input);
  // This is checked only when the name has an extension. With none, a base such as "a.b" plus
  // counter 7 would give "a.b7", whose extension is ".b7".
  if (!ext.isEmpty())
    check.expect(ExtractFileExt(numbered) == ext, "a numbered name keeps the extension" + input);
  check.expect(ExtensionChangedName(name, extension) == changed,
               "ExtensionChangedName is ChangeFileExt" + input);

  // Paths and display text.
  if (IsPlainName(name)) {
    // Only plain names are joined: the part after the last '/' must be the name, and the base must
    // lead.
    const QByteArray path = JoinPath(base, name);
    check.expect(path.mid(path.lastIndexOf('/') + 1) == name && path.startsWith(base),
                 "JoinPath ends in the plain name after one separator" + input);
  }
  // Display text and name bytes must invert each other for valid UTF-8; invalid bytes are not
  // required to survive.
  if (IsValidUtf8(name))
    check.expect(NameBytes(DisplayName(name)) == name,
                 "valid UTF-8 survives display and back" + input);
  return check.first();
}

namespace {

// The INI integer rule written out plainly: the reference for ParseIniInteger.
std::optional<qint32> ReferenceInteger(QByteArray text) {
  if (text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    text = '$' + text.mid(2);
  if (text.startsWith('$')) {
    const QByteArray digits = text.mid(1);
    // One to eight hex digits only, so "$000000001" is refused despite its value.
    if (digits.isEmpty() || digits.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.constData(), digits.constData() + digits.size(), value, 16);
    if (error != std::errc() || end != digits.constData() + digits.size()) return std::nullopt;
    // The 32 bits are reinterpreted as signed, so "$FFFFFFFF" reads as -1.
    return static_cast<qint32>(value);
  }
  const bool plus = text.startsWith('+');
  const QByteArray digits = plus ? text.mid(1) : text;
  // Only one sign is allowed: "+5" and "-5" pass, while "+", "-" and "+-5" are refused.
  if (digits.isEmpty() || digits == "-" || (plus && digits.startsWith('-'))) return std::nullopt;
  for (qsizetype i = digits.startsWith('-') ? 1 : 0; i < digits.size(); ++i)
    if (digits[i] < '0' || digits[i] > '9') return std::nullopt;
  qint32 value = 0;
  const auto [end, error] =
      std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
  // Out-of-range decimals such as "2147483648" fail in from_chars and give no value; leading zeros
  // as in "007" are accepted.
  if (error != std::errc() || end != digits.constData() + digits.size()) return std::nullopt;
  return value;
}

// The file every INI check works on, in a folder of its own for the whole run.
const QString& ScratchIniPath() {
  // The folder is made on first use and kept for the whole process, so every INI check overwrites
  // one file. QTemporaryDir removes it at exit.
  static QTemporaryDir folder;
  static const QString path = folder.path() + QStringLiteral("/fuzz.ini");
  return path;
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  // An unopenable file reads as a fixed marker, so a vanished file never compares equal to an
  // empty one.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A failed open or a short write returns false; truncation drops any longer earlier contents.
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Only spaces and tabs are stripped at the ends, then the bytes are decoded. Names that differ
// only by surrounding blanks thus compare equal.
QString Trimmed(const QByteArray& name) {
  qsizetype begin = 0;
  qsizetype end = name.size();
  while (begin < end && (name[begin] == ' ' || name[begin] == '\t')) ++begin;
  while (end > begin && (name[end - 1] == ' ' || name[end - 1] == '\t')) --end;
  return Decoded(name.mid(begin, end - begin));
}

// Section and key names as a plain line reader sees them: "[name]" lines and "key=" lines.
QList<std::pair<QByteArray, QByteArray>> NamesInFile(const QByteArray& data) {
  QList<std::pair<QByteArray, QByteArray>> found;
  QByteArray section;
  for (QByteArray line : data.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    const QByteArray trimmed = line.trimmed();
    const qsizetype closing = trimmed.indexOf(']');
    if (trimmed.startsWith('[') && closing > 0) {
      section = trimmed.mid(1, closing - 1);
    } else if (const qsizetype equals = line.indexOf('='); equals >= 0) {
      found.append({section, line.left(equals)});
    }
    if (found.size() >= 16) break;
  }
  return found;
}

}  // namespace

// The input splits into section and key (up to 24 bytes each), value (up to 255), integer text
// (16), an eight-byte number, and the rest as the file's starting contents. The integer rules are
// checked first. Then the file is written, the other keys are read, and one write is made and
// examined.
std::string CheckIniFile(const std::uint8_t* data, std::size_t size) {
  Pieces pieces(data, size);
  const QByteArray sectionBytes = pieces.next(24);
  const QByteArray keyBytes = pieces.next(24);
  const QByteArray valueBytes = pieces.next(255);
  const QByteArray integerText = pieces.next(16);
  // Only the low 32 bits of the number are kept.
  const auto integer = static_cast<qint32>(pieces.number());
  const QByteArray before = pieces.rest();
  Findings check;
  const std::string input = " for section " + Show(sectionBytes) + " key " + Show(keyBytes) +
                            " value " + Show(valueBytes) + " file " + Show(before);

  // Latin-1 maps each byte to one character, so the parser sees the same characters the byte-level
  // reference does.
  check.expect(ParseIniInteger(QString::fromLatin1(integerText)) == ReferenceInteger(integerText),
               "ParseIniInteger follows the integer rule for " + Show(integerText));
  // A written integer must read back both as decimal and as '$' hex. The hex goes through quint32,
  // so -1 is written "$ffffffff".
  check.expect(ParseIniInteger(QString::number(integer)) == integer &&
                   ParseIniInteger(
                       QString::number(static_cast<quint32>(integer), 16).prepend(u'$')) == integer,
               "ParseIniInteger reads back a written integer " + std::to_string(integer));

  const QString& path = ScratchIniPath();
  // A scratch file that cannot be written is reported as a broken property, which stops the fuzz
  // run.
  if (!WriteBytes(path, before)) return "cannot write the scratch settings file";
  IniFile ini(QFile::encodeName(path));
  const QString section = Decoded(sectionBytes);
  const QString key = Decoded(keyBytes);
  const QString value = Decoded(valueBytes);
  const QString missing = QStringLiteral("\x01missing");

  // The reads of every other key, to compare after the write.
  const auto others = NamesInFile(before);
  // These reads happen before the write, so the later comparison catches any change the write
  // makes to another key. The same default is used both times, so an absent key still compares
  // equal.
  QStringList otherValues;
  for (const auto& [otherSection, otherKey] : others)
    otherValues << ini.ReadString(Decoded(otherSection), Decoded(otherKey), missing);

  bool written = true;
  try {
    // WriteString may refuse by throwing VelloranError. The file must then be byte-for-byte
    // unchanged.
    ini.WriteString(section, key, value);
  } catch (const VelloranError&) {
    written = false;
  }
  const QByteArray after = ReadBytes(path);
  if (!written) {
    check.expect(after == before, "a refused write leaves the file as it was" + input);
    return check.first();
  }

  // Reads back what was written (values are cut at 2047 characters when read).
  QString expected = value;
  // This cut is at 2047 UTF-16 units. If the 2047th unit opens a surrogate pair, the cut is at
  // 2046 so no half pair is kept.
  if (expected.size() > 2047) expected.truncate(expected[2046].isHighSurrogate() ? 2046 : 2047);
  check.expect(ini.ReadString(section, key, missing) == expected,
               "ReadString gives back the value written" + input);

  // Every line the write does not own stays: the bytes before and after differ in one stretch
  // that holds no line break of the old file.
  qsizetype prefix = 0;
  // Common prefix and suffix are measured. The suffix is capped so it never overlaps the prefix.
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
    ++prefix;
  qsizetype suffix = 0;
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  // For "a=1\nb=2\n" becoming "a=1\nb=25\n", the prefix is 7 bytes and the suffix is 1. The old
  // middle is empty and holds no line break, so no old line vanished.
  check.expect(!before.mid(prefix, before.size() - prefix - suffix).contains('\n'),
               "the write removes no line of the file" + input);

  // Every other key reads as before.
  for (qsizetype i = 0; i < others.size(); ++i) {
    const QString otherSection = Trimmed(others[i].first);
    const QString otherKey = Trimmed(others[i].second);
    // The pair just written is skipped, matched after trimming and without regard to case, since
    // its value was meant to change.
    if (otherSection.compare(Trimmed(sectionBytes), Qt::CaseInsensitive) == 0 &&
        otherKey.compare(Trimmed(keyBytes), Qt::CaseInsensitive) == 0)
      continue;
    // Every other pair is read again under its raw decoded names and must match the value read
    // before the write.
    check.expect(ini.ReadString(Decoded(others[i].first), Decoded(others[i].second), missing) ==
                     otherValues[i],
                 "another key reads as before: " + Show(others[i].first) + " " +
                     Show(others[i].second) + input);
  }

  // Writing the same value again changes nothing.
  ini.WriteString(section, key, value);
  // The second write of the same value must leave the file exactly as the first left it.
  check.expect(ReadBytes(path) == after, "writing the same value twice is writing it once" + input);
  return check.first();
}

// The whole input is handed to ReadJournal as journal bytes. Each batch it returns must keep the
// structural rules, then it must survive encoding and reading again. The first violation is
// returned, or an empty string.
std::string CheckJournal(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const JournalContents read = ReadJournal(bytes);
  for (const JournalBatch& batch : read.batches) {
    const auto rows = static_cast<size_t>(batch.size());
    // The file facts and the undo rows must have one entry for each row of names.
    if (batch.newNames.size() != batch.size() || batch.files.size() != rows ||
        batch.back.size() != rows)
      return "a batch whose rows do not match";
    if (!batch.folder.startsWith('/') || batch.folder.contains('\0'))
      return "a batch whose folder is no absolute path";
    // Both names of every row must be plain names: non-empty, without '/', and neither "." nor
    // "..".
    for (qsizetype i = 0; i < batch.size(); ++i)
      for (const QByteArrayView name : {batch.oldNames.at(i), batch.newNames.at(i)})
        if (name.isEmpty() || name.contains('/') || name == "." || name == "..")
          return "a batch naming something that is no plain name";
    // An ended batch carries an outcome for every row.
    if (batch.ended && batch.outcomes.size() != rows) return "an end without every row";
    for (auto kept = batch.keptAs.constBegin(); kept != batch.keptAs.constEnd(); ++kept)
      if (kept.key() < 0 || kept.key() >= batch.size() ||
          batch.outcomes[static_cast<size_t>(kept.key())] != Outcome::KeptAside)
        return "a file kept aside that is no row kept aside";
    // The reached position may equal the batch size, meaning every row was reached, but may not go
    // past it.
    if (batch.reached < 0 || batch.reached > batch.size()) return "reached past the batch";
  }
  // Encoding what was read and reading it again must give an undamaged result with the same number
  // of batches.
  const JournalContents again = ReadJournal(EncodeJournal(read.batches));
  if (again.damaged || again.batches.size() != read.batches.size())
    return "the batches read, written again, do not read back";
  for (size_t i = 0; i < again.batches.size(); ++i) {
    const JournalBatch& a = read.batches[i];
    const JournalBatch& b = again.batches[i];
    // Every field must match, including the count of undoable rows derived from them.
    if (a.id != b.id || a.folder != b.folder || !(a.oldNames == b.oldNames) ||
        !(a.newNames == b.newNames) || a.ended != b.ended || a.outcomes != b.outcomes ||
        a.keptAs != b.keptAs || a.back != b.back || a.forgotten != b.forgotten ||
        a.UndoableCount() != b.UndoableCount())
      return "a batch written again reads back otherwise";
    // Each row's file facts are compared member by member.
    for (size_t row = 0; row < a.files.size(); ++row) {
      const FileKey& x = a.files[row];
      const FileKey& y = b.files[row];
      if (x.device != y.device || x.inode != y.inode || x.birth != y.birth ||
          x.bornBy != y.bornBy || x.size != y.size || x.modified != y.modified ||
          x.numbersKept != y.numbersKept)
        return "a file's facts written again read back otherwise";
    }
  }
  return {};
}

// This maps a target name to its check function. Any other name gives nullptr.
Check CheckNamed(const std::string& target) {
  if (target == "journal") return CheckJournal;
  if (target == "names") return CheckNameRules;
  if (target == "ini") return CheckIniFile;
  return nullptr;
}

}  // namespace velloran::fuzz
