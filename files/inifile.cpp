// The INI settings file: case-blind sections and keys, lines the program does not own kept byte
// for byte, every write an atomic replacement of the whole file.
#include "files/inifile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QByteArray>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "files/velloranerror.h"
#include "names/names.h"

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
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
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

enum class FileState { Read, Missing, Unreadable, TooLarge };

// Reads only a regular file (or a link to one) of at most kMaxIniFileSize bytes: a folder has
// nothing to read, a FIFO or a device could block or never end, and a huge file would not fit
// in memory.
FileState ReadWholeFile(const QByteArray& path, QByteArray& data) {
  data.clear();
  if (path.isEmpty() || path.contains('\0')) return FileState::Unreadable;
  struct stat info {};
  if (stat(path.constData(), &info) != 0)
    return errno == ENOENT ? FileState::Missing : FileState::Unreadable;
  if (!S_ISREG(info.st_mode)) return FileState::Unreadable;
  if (info.st_size > kMaxIniFileSize) return FileState::TooLarge;
  // Not blocking, in case something else took the path between the look and the open.
  const int fd = open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return FileState::Unreadable;
  FileState state = FileState::Read;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) state = FileState::Unreadable;
  // One byte more than the limit tells a file that grew past it while being read.
  char buffer[64 * 1024];
  while (state == FileState::Read) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno != EINTR) state = FileState::Unreadable;
      continue;
    }
    data.append(buffer, got);
    if (data.size() > kMaxIniFileSize) state = FileState::TooLarge;
  }
  close(fd);
  if (state != FileState::Read) data.clear();
  return state;
}

bool WriteAll(int fd, const QByteArray& contents) {
  const char* next = contents.constData();
  qsizetype left = contents.size();
  while (left > 0) {
    const ssize_t written = write(fd, next, static_cast<size_t>(left));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    next += written;
    left -= written;
  }
  return true;
}

// Puts contents in place of the file at path in one step: a new file beside it is written in
// full and made durable, then renamed over the old one. Whatever fails on the way (a full disk
// included), the old file stays byte for byte. A link is followed, and the file it leads to
// replaced, as writing through the link would.
bool ReplaceFileContents(const QByteArray& path, const QByteArray& contents) {
  QByteArray target = path;
  struct stat info {};
  if (lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode)) {
    char* resolved = realpath(path.constData(), nullptr);
    if (resolved == nullptr) return false;
    target = resolved;
    free(resolved);
  }
  const bool replacing = stat(target.constData(), &info) == 0;
  if (replacing && !S_ISREG(info.st_mode)) return false;

  const qsizetype slash = target.lastIndexOf('/');
  const QByteArray folder = slash < 0 ? QByteArray() : target.left(slash + 1);
  const QByteArray name = target.mid(slash + 1);
  QByteArray temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary =
        folder + '.' + name + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
    fd = open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  // The new file keeps the old one's permissions; a first one gets what the umask allows.
  bool written = (!replacing || fchmod(fd, info.st_mode & 07777) == 0) && WriteAll(fd, contents) &&
                 fsync(fd) == 0;
  written = close(fd) == 0 && written;
  if (written && rename(temporary.constData(), target.constData()) == 0) return true;
  unlink(temporary.constData());
  return false;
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

// The value of a key as the file stores it: trimmed and without a pair of quotes around it, but
// not cut. Nothing when the section or the key is missing.
std::optional<QString> StoredText(const QByteArray& data, const QString& section,
                                  const QString& key) {
  const IniLocation location = Locate(data, section, key);
  if (!location.keyFound) return std::nullopt;
  QString value =
      DecodeText(data.constData() + location.valueBegin, location.valueEnd - location.valueBegin);
  if (value.size() >= 2 && IsQuote(value.front()) && value.front() == value.back())
    value = value.mid(1, value.size() - 2);
  return value;
}

// The file's bytes with the key's value set: its first line in the section replaced, a line
// added after the section's last non-blank line, or the section appended with the key.
QByteArray WithValue(const QByteArray& data, const QString& section, const QString& key,
                     const QString& value) {
  const IniLocation location = Locate(data, section, key);
  const QByteArray lineBreak = LineBreakOf(data);
  const QByteArray keyLine = key.toUtf8() + '=' + StoredValue(value) + lineBreak;

  if (location.keyFound)
    return data.left(location.valueBegin) + StoredValue(value) + data.mid(location.keyLineEnd);
  QByteArray contents;
  if (location.sectionFound) {
    contents = data.left(location.sectionEnd);
    if (!location.sectionEndHasLineBreak)
      contents += ClosingLineBreak(data, location.sectionEnd, lineBreak);
    return contents + keyLine + data.mid(location.sectionEnd);
  }
  contents = data;
  const bool lastLineOpen =
      contents.size() > (contents.startsWith(kUtf8Bom) ? kUtf8Bom.size() : 0) &&
      !contents.endsWith('\n');
  if (lastLineOpen) contents += ClosingLineBreak(data, data.size(), lineBreak);
  return contents + '[' + section.toUtf8() + ']' + lineBreak + keyLine;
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

IniFile::IniFile(QByteArray path) : path_(std::move(path)) {}

const QByteArray& IniFile::path() const { return path_; }

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
  QByteArray data;
  ReadWholeFile(path_, data);
  const std::optional<QString> stored = StoredText(data, TrimBlanks(section), TrimBlanks(key));
  if (!stored) return defaultValue;
  QString value = *stored;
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
  WriteStrings(section, {{key, value}});
}

void IniFile::WriteStrings(const QString& section, const QList<KeyValue>& values) {
  const QString sectionName = TrimBlanks(section);
  // Names and values that would not read back as this one line (a header, a key line split in
  // two, another key) are refused rather than written.
  if (sectionName.isEmpty() || HasLineBreak(sectionName) || sectionName.contains(u']')) FailWrite();
  for (const KeyValue& entry : values) {
    const QString keyName = TrimBlanks(entry.key);
    if (keyName.isEmpty() || HasLineBreak(keyName) || keyName.contains(u'=') ||
        keyName.startsWith(u'[') || HasLineBreak(entry.value))
      FailWrite();
  }

  QByteArray data;
  const FileState state = ReadWholeFile(path_, data);
  if (state == FileState::Unreadable || state == FileState::TooLarge) FailWrite();
  const bool unchanged = std::all_of(values.cbegin(), values.cend(), [&](const KeyValue& entry) {
    return StoredText(data, sectionName, TrimBlanks(entry.key)) == entry.value;
  });
  if (unchanged) return;

  QByteArray contents = data;
  for (const KeyValue& entry : values)
    contents = WithValue(contents, sectionName, TrimBlanks(entry.key), entry.value);
  // No direct-write fallback: the file is either the old one or the new one, never half of each.
  if (!ReplaceFileContents(path_, contents)) FailWrite();
}

void IniFile::WriteInteger(const QString& section, const QString& key, qint32 value) {
  WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::FailWrite() const {
  throw VelloranError(QCoreApplication::translate("velloran::IniFile", "Unable to write to %1")
                          .arg(DisplayName(path_)));
}

}  // namespace velloran
