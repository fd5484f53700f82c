// The INI settings file: case-blind sections and keys, lines the program does not own kept byte
// for byte, every write an atomic replacement of the whole file.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace velloran {

// Parses an integer setting value: an optional sign and decimal digits, or "$" and up to eight
// hexadecimal digits taken as a 32-bit pattern ($FFFFFFFF is -1). A value of at least three
// characters starting "0x" or "0X" has those two replaced by "$" first. Anything else (empty,
// "abc", "12abc", "0x", a number outside 32 bits) gives std::nullopt.
std::optional<qint32> ParseIniInteger(const QString& value);

// The longest settings file that is read: anything larger is no settings file. It reads as
// empty and is never written over.
constexpr qint64 kMaxIniFileSize = 1024 * 1024;

class IniFile {
 public:
  // Reads nothing yet: every read and write goes to the file as it is at that moment, and a
  // missing or unreadable file reads as empty. The path is bytes, as the system gives it.
  explicit IniFile(QByteArray path);

  const QByteArray& path() const;

  // Section and key names match case-blind and with surrounding spaces and tabs trimmed; the
  // first matching section and the first matching key in it win. The value is UTF-8 text,
  // trimmed, read without a pair of matching quotes around it ("x" or 'x'), and cut to at most
  // 2047 characters, never between the halves of a surrogate pair.
  QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
  // The value read by ParseIniInteger; the default when it is missing or not an integer.
  qint32 ReadInteger(const QString& section, const QString& key, qint32 defaultValue) const;
  // Read as an integer (so "2" is true and "yes" gives the default); anything but 0 is true.
  bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

  // Each key's value as it goes into the file.
  struct KeyValue {
    QString key;
    QString value;
  };
  // Writes every key of the section in one replacement of the file, or nothing at all when the
  // file already holds exactly these values. Each key replaces the value of its first line in
  // the section, is added after the section's last non-blank line, or comes with the section
  // appended at the end of the file; every other byte of the file stays as it was. Throws
  // VelloranError("Unable to write to <path>") when the file cannot be read, is too large, or
  // cannot be replaced (a full disk included), or when a name or a value cannot be stored as
  // one line of the file; the file is then exactly as it was. Either way, the temporary files
  // beside it that a save of an earlier run left half-written (".<name>.<base-36 number>",
  // written before this program started) are removed first.
  void WriteStrings(const QString& section, const QList<KeyValue>& values);
  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, qint32 value);
  void WriteBool(const QString& section, const QString& key, bool value);

 private:
  [[noreturn]] void FailWrite() const;

  QByteArray path_;
};

}  // namespace velloran
