// The new-name rule of each action.
#include "names/newnames.h"

#include "names/names.h"

#include <algorithm>

namespace velloran {

QByteArray NumberedName(const QByteArray& name, const QByteArray& baseName, std::int64_t counter,
                        bool leadingZeroes) {
  QByteArray numbered;
  WriteNumberedName(numbered, name, baseName, counter, leadingZeroes);
  return numbered;
}

// Writes into numbered after resizing it to the exact length, so every byte is overwritten and
// none is left from the name it held before. Example: name "a.b.jpg", baseName "Trip", counter 7,
// padded gives "00007" and ".jpg", so the size is 4 + 5 + 4 = 13 and the result is
// "Trip00007.jpg".
void WriteNumberedName(QByteArray& numbered, const QByteArray& name, const QByteArray& baseName,
                       std::int64_t counter, bool leadingZeroes) {
  char counterText[kCounterTextMax];
  const qsizetype counterLength = WriteCounterText(counterText, counter, leadingZeroes);
  const QByteArrayView extension = ExtensionOf(name);
  // Shrinking or growing within its capacity keeps the memory of an unshared array.
  numbered.resize(baseName.size() + counterLength + extension.size());
  char* out = std::copy(baseName.cbegin(), baseName.cend(), numbered.data());
  out = std::copy(counterText, counterText + counterLength, out);
  std::copy(extension.cbegin(), extension.cend(), out);
}

// Only the base part is searched, so a match can never touch the extension. Example: "photo.JPG"
// with search "jpg" stays "photo.JPG".
QByteArray ReplacedName(const QByteArray& name, const QByteArray& search,
                        const QByteArray& replacement) {
  return StringReplace(BasePart(name), search, replacement) + ExtractFileExt(name);
}

QByteArray ExtensionChangedName(const QByteArray& name, const QByteArray& newExtension) {
  return ChangeFileExt(name, newExtension);
}

QByteArray CaseChangedName(const QByteArray& name, bool toUpper) {
  return toUpper ? UpperCase(name) : LowerCase(name);
}

// The rule keeps its own baseName. Each name's counter is first plus its index among the selected
// names: with first 10, the third name (index 2) gets 12.
NewNameRule NumberingRule(QByteArray baseName, std::int64_t first, bool leadingZeroes) {
  return [baseName = std::move(baseName), first, leadingZeroes](
             const QByteArray& name, qsizetype index, QByteArray& newName) {
    WriteNumberedName(newName, name, baseName, first + index, leadingZeroes);
  };
}

NewNameRule ReplacingRule(QByteArray search, QByteArray replacement) {
  return [search = std::move(search), replacement = std::move(replacement)](
             const QByteArray& name, qsizetype, QByteArray& newName) {
    // Assigns a freshly built array. Only the numbering rule writes into the memory newName
    // already holds.
    newName = ReplacedName(name, search, replacement);
  };
}

NewNameRule ExtensionRule(QByteArray newExtension) {
  return [newExtension = std::move(newExtension)](const QByteArray& name, qsizetype,
                                                  QByteArray& newName) {
    newName = ExtensionChangedName(name, newExtension);
  };
}

NewNameRule CaseRule(bool toUpper) {
  return [toUpper](const QByteArray& name, qsizetype, QByteArray& newName) {
    newName = CaseChangedName(name, toUpper);
  };
}

}  // namespace velloran
