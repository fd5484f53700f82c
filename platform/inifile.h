// The INI settings file: case-blind sections and keys, lines the program does not own kept byte
// for byte, every write an atomic replacement of the whole file.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace velloran {

// Parses an integer setting value: an optional sign and decimal digits, or "$" and up to eight
// hexadecimal digits taken as a 32-bit pattern ($FFFFFFFF is -1). A value of at least three
// characters starting "0x" or "0X" has those two replaced by "$" first. Anything else (empty,
// "abc", "12abc", "0x", a number outside 32 bits) gives std::nullopt.
std::optional<qint32> ParseIniInteger(const QString& value);

class IniFile {
 public:
  // Reads nothing yet: every read and write goes to the file as it is at that moment, and a
  // missing or unreadable file reads as empty.
  explicit IniFile(const QString& path);

  const QString& path() const;

  // Section and key names match case-blind and with surrounding spaces and tabs trimmed; the
  // first matching section and the first matching key in it win. The value is UTF-8 text,
  // trimmed, read without a pair of matching quotes around it ("x" or 'x'), and cut to at most
  // 2047 characters, never between the halves of a surrogate pair.
  QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
  // The value read by ParseIniInteger; the default when it is missing or not an integer.
  qint32 ReadInteger(const QString& section, const QString& key, qint32 defaultValue) const;
  // Read as an integer (so "2" is true and "yes" gives the default); anything but 0 is true.
  bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

  // Replaces the value of the key's first line in the section, adds the key after the section's
  // last non-blank line, or appends the section and the key at the end of the file. Every other
  // byte of the file stays as it was. Throws VelloranError("Unable to write to <path>") when the
  // file cannot be read back or replaced, or when the names or the value cannot be stored as one
  // line of the file.
  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, qint32 value);
  void WriteBool(const QString& section, const QString& key, bool value);

 private:
  [[noreturn]] void FailWrite() const;

  QString path_;
};

}  // namespace velloran
