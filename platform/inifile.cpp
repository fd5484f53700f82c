// The INI settings file: case-blind sections and keys, lines the program does not own kept byte
// for byte, every write an atomic replacement of the whole file.
#include "platform/inifile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <cstring>
#include <limits>

#include "platform/messages.h"

namespace velloran {

namespace {

// The longest value a read returns; anything after it in the file is left out.
constexpr qsizetype kMaxValueLength = 2047;

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool IsQuote(QChar c) { return c == u'"' || c == u'\''; }

QString TrimBlanks(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.mid(begin, end - begin);
}

qsizetype SkipBlanks(const char* bytes, qsizetype begin, qsizetype end) {
  while (begin < end && IsBlank(bytes[begin])) ++begin;
  return begin;
}

qsizetype TrimBlanksAtEnd(const char* bytes, qsizetype begin, qsizetype end) {
  while (end > begin && IsBlank(bytes[end - 1])) --end;
  return end;
}

qsizetype Find(const char* bytes, char wanted, qsizetype begin, qsizetype end) {
  const void* found = std::memchr(bytes + begin, wanted, static_cast<size_t>(end - begin));
  return found == nullptr ? -1 : static_cast<const char*>(found) - bytes;
}

// UTF-8 text of a name or a value. Only the byte-order mark that starts the file is no text;
// QString::fromUtf8 would also drop one that starts a name or a value, which could then never be
// read back as it was written.
QString DecodeText(const char* bytes, qsizetype size) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                   QStringDecoder::Flag::ConvertInitialBom);
  return decoder(QByteArrayView(bytes, size));
}

// Compares the trimmed name bytes [begin, end) of a line with a wanted name, case-blind.
bool SameName(const char* bytes, qsizetype begin, qsizetype end, const QString& wanted) {
  begin = SkipBlanks(bytes, begin, end);
  end = TrimBlanksAtEnd(bytes, begin, end);
  return DecodeText(bytes + begin, end - begin).compare(wanted, Qt::CaseInsensitive) == 0;
}

// Where a section and a key sit in the file's bytes, found in one pass over its lines.
struct IniLocation {
  bool sectionFound = false;
  // End of the section's last non-blank line (its header when it has none), line break included.
  qsizetype sectionEnd = 0;
  // False when that line is the file's last and has no line break.
  bool sectionEndHasLineBreak = true;
  bool keyFound = false;
  // The value of the key's line, without the blanks around it.
  qsizetype valueBegin = 0;
  qsizetype valueEnd = 0;
  // End of the key's line before its line break ("\n" or "\r\n").
  qsizetype keyLineEnd = 0;
};

IniLocation Locate(const QByteArray& data, const QString& section, const QString& key) {
  IniLocation location;
  const char* bytes = data.constData();
  const qsizetype size = data.size();
  // A byte-order mark belongs to no line: without skipping it the first header would not be
  // recognised. It stays in the file since nothing before this position is ever rewritten.
  qsizetype lineBegin = data.startsWith(kUtf8Bom) ? kUtf8Bom.size() : 0;
  bool inSection = false;
  while (lineBegin < size) {
    const qsizetype lineBreak = Find(bytes, '\n', lineBegin, size);
    const qsizetype lineEnd = lineBreak < 0 ? size : lineBreak + 1;
    qsizetype contentEnd = lineBreak < 0 ? size : lineBreak;
    if (contentEnd > lineBegin && bytes[contentEnd - 1] == '\r') --contentEnd;
    const qsizetype first = SkipBlanks(bytes, lineBegin, contentEnd);

    // "[name]" with anything after the bracket is a header; "[name" without one is not.
    const qsizetype closing =
        first < contentEnd && bytes[first] == '[' ? Find(bytes, ']', first + 1, contentEnd) : -1;
    if (closing >= 0) {
      if (inSection) break;
      if (SameName(bytes, first + 1, closing, section)) {
        inSection = true;
        location.sectionFound = true;
        location.sectionEnd = lineEnd;
        location.sectionEndHasLineBreak = lineBreak >= 0;
      }
    } else if (inSection && first < contentEnd) {
      location.sectionEnd = lineEnd;
      location.sectionEndHasLineBreak = lineBreak >= 0;
      const qsizetype equals = Find(bytes, '=', first, contentEnd);
      if (equals >= 0 && SameName(bytes, first, equals, key)) {
        location.keyFound = true;
        location.valueBegin = SkipBlanks(bytes, equals + 1, contentEnd);
        location.valueEnd = TrimBlanksAtEnd(bytes, location.valueBegin, contentEnd);
        location.keyLineEnd = contentEnd;
        break;
      }
    }
    lineBegin = lineEnd;
  }
  return location;
}

enum class FileState { Read, Missing, Unreadable };

// Reads only a regular file (or a link to one): a folder has nothing to read, and a FIFO or a
// device could block or never end.
FileState ReadWholeFile(const QString& path, QByteArray& data) {
  data.clear();
  const QFileInfo info(path);
  if (!info.exists()) return FileState::Missing;
  if (!info.isFile()) return FileState::Unreadable;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return FileState::Unreadable;
  data = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    data.clear();
    return FileState::Unreadable;
  }
  return FileState::Read;
}

// The line break new lines get: the one the file's first line ends with.
QByteArray LineBreakOf(const QByteArray& data) {
  const qsizetype lineBreak = data.indexOf('\n');
  return lineBreak > 0 && data[lineBreak - 1] == '\r' ? QByteArrayLiteral("\r\n")
                                                      : QByteArrayLiteral("\n");
}

// Quotes a value that reading would otherwise change: blanks at its ends would be trimmed, and a
// pair of matching quotes around it would be taken off.
QByteArray StoredValue(const QString& value) {
  const bool needsQuotes =
      !value.isEmpty() &&
      (value.front().isSpace() || value.back().isSpace() ||
       (value.size() >= 2 && IsQuote(value.front()) && value.front() == value.back()));
  const QByteArray text = value.toUtf8();
  return needsQuotes ? '"' + text + '"' : text;
}

bool HasLineBreak(const QString& text) { return text.contains(u'\n') || text.contains(u'\r'); }

// What closes a last line that has no line feed. A carriage return it ends with is already read
// as the start of its line break, so a line feed completes it: a whole new break after it would
// leave that carriage return inside the line, and in its value.
QByteArray ClosingLineBreak(const QByteArray& data, qsizetype lineEnd,
                            const QByteArray& lineBreak) {
  return lineEnd > 0 && data[lineEnd - 1] == '\r' ? QByteArrayLiteral("\n") : lineBreak;
}

}  // namespace

std::optional<qint32> ParseIniInteger(const QString& value) {
  QString text = value;
  if (text.size() >= 3 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
    text.replace(0, 2, u'$');
  }

  if (text.startsWith(u'$')) {
    const qsizetype digits = text.size() - 1;
    if (digits < 1 || digits > 8) return std::nullopt;
    quint32 pattern = 0;
    for (qsizetype i = 1; i < text.size(); ++i) {
      const char16_t c = text[i].unicode();
      quint32 digit;
      if (c >= u'0' && c <= u'9') {
        digit = c - u'0';
      } else if (c >= u'a' && c <= u'f') {
        digit = c - u'a' + 10;
      } else if (c >= u'A' && c <= u'F') {
        digit = c - u'A' + 10;
      } else {
        return std::nullopt;
      }
      pattern = (pattern << 4) | digit;
    }
    return static_cast<qint32>(pattern);
  }

  qsizetype i = 0;
  const bool negative = !text.isEmpty() && text[0] == u'-';
  if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) ++i;
  if (i == text.size()) return std::nullopt;
  // The magnitude a negative value may reach is one more than a positive one's.
  const qint64 limit = negative ? -qint64(std::numeric_limits<qint32>::min())
                                : qint64(std::numeric_limits<qint32>::max());
  qint64 magnitude = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') return std::nullopt;
    magnitude = magnitude * 10 + (c - u'0');
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<qint32>(negative ? -magnitude : magnitude);
}

IniFile::IniFile(const QString& path) : path_(path) {}

const QString& IniFile::path() const { return path_; }

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
  QByteArray data;
  ReadWholeFile(path_, data);
  const IniLocation location = Locate(data, TrimBlanks(section), TrimBlanks(key));
  if (!location.keyFound) return defaultValue;

  QString value = DecodeText(data.constData() + location.valueBegin,
                             location.valueEnd - location.valueBegin);
  if (value.size() >= 2 && IsQuote(value.front()) && value.front() == value.back()) {
    value = value.mid(1, value.size() - 2);
  }
  if (value.size() > kMaxValueLength) {
    const bool splitsPair = value[kMaxValueLength - 1].isHighSurrogate();
    value.truncate(splitsPair ? kMaxValueLength - 1 : kMaxValueLength);
  }
  return value;
}

qint32 IniFile::ReadInteger(const QString& section, const QString& key, qint32 defaultValue) const {
  return ParseIniInteger(ReadString(section, key, QString())).value_or(defaultValue);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  const QString sectionName = TrimBlanks(section);
  const QString keyName = TrimBlanks(key);
  // Names and values that would not read back as this one line (a header, a key line split in
  // two, another key) are refused rather than written.
  if (sectionName.isEmpty() || HasLineBreak(sectionName) || sectionName.contains(u']') ||
      keyName.isEmpty() || HasLineBreak(keyName) || keyName.contains(u'=') ||
      keyName.startsWith(u'[') || HasLineBreak(value)) {
    FailWrite();
  }

  QByteArray data;
  if (ReadWholeFile(path_, data) == FileState::Unreadable) FailWrite();
  const IniLocation location = Locate(data, sectionName, keyName);
  const QByteArray lineBreak = LineBreakOf(data);
  const QByteArray keyLine = keyName.toUtf8() + '=' + StoredValue(value) + lineBreak;

  QByteArray contents;
  if (location.keyFound) {
    contents = data.left(location.valueBegin) + StoredValue(value) + data.mid(location.keyLineEnd);
  } else if (location.sectionFound) {
    contents = data.left(location.sectionEnd);
    if (!location.sectionEndHasLineBreak)
      contents += ClosingLineBreak(data, location.sectionEnd, lineBreak);
    contents += keyLine + data.mid(location.sectionEnd);
  } else {
    contents = data;
    const bool lastLineOpen =
        contents.size() > (contents.startsWith(kUtf8Bom) ? kUtf8Bom.size() : 0) &&
        !contents.endsWith('\n');
    if (lastLineOpen) contents += ClosingLineBreak(data, data.size(), lineBreak);
    contents += '[' + sectionName.toUtf8() + ']' + lineBreak + keyLine;
  }

  // No direct-write fallback: the file is either the old one or the new one, never half of each.
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) FailWrite();
  if (file.write(contents) != contents.size()) {
    file.cancelWriting();
    FailWrite();
  }
  if (!file.commit()) FailWrite();
}

void IniFile::WriteInteger(const QString& section, const QString& key, qint32 value) {
  WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::FailWrite() const {
  throw VelloranError(QStringLiteral("Unable to write to %1").arg(path_));
}

}  // namespace velloran
