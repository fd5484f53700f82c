// The new-name rule of each action.
#include "rules/newnames.h"

#include "rules/names.h"

namespace velloran {

// Only the old extension survives: "notes.txt" with "Holiday ", 10 and padding gives "Holiday
// 00010.txt". A name whose last delimiter is not a dot gets none.
QByteArray NumberedName(const QByteArray& name, const QByteArray& baseName, std::int64_t counter,
                        bool leadingZeroes) {
  return baseName + CounterText(counter, leadingZeroes) + ExtractFileExt(name);
}

QByteArray ReplacedName(const QByteArray& name, const QByteArray& search,
                        const QByteArray& replacement) {
  return StringReplace(BasePart(name), search, replacement) + ExtractFileExt(name);
}

QByteArray ExtensionChangedName(const QByteArray& name, const QByteArray& newExtension) {
  return ChangeFileExt(name, newExtension);
}

// Only ASCII letters change; every other byte stays as it is, including UTF-8 bytes.
QByteArray CaseChangedName(const QByteArray& name, bool toUpper) {
  return toUpper ? UpperCase(name) : LowerCase(name);
}

}  // namespace velloran
