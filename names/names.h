// Text rules that turn one file name into another. Names are raw bytes, as Linux stores them.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace velloran {

// The extension with its dot ("report.final.doc" -> ".doc"), or empty when the last delimiter
// ("." "/" "\" ":") is not a dot or there is none.
QByteArray ExtractFileExt(const QByteArray& name);
// The same bytes as a view into name, for building a new name without a copy in between.
QByteArrayView ExtensionOf(const QByteArray& name);

// The name without its extension.
QByteArray BasePart(const QByteArray& name);

// The name with its extension replaced by newExtension exactly as passed: no dot is added.
QByteArray ChangeFileExt(const QByteArray& name, const QByteArray& newExtension);

// Replaces every occurrence of search, left to right and without overlap, ignoring letter case
// (Unicode simple case folding per code point). Bytes that are not valid UTF-8 only match
// themselves; unmatched text and the replacement are kept byte for byte.
QByteArray StringReplace(const QByteArray& text, const QByteArray& search,
                         const QByteArray& replacement);

// The name as a case-blind file system compares it: every code point case-folded (Unicode simple
// folding), bytes that are not valid UTF-8 kept as they are. Two names that fold alike are one
// name there.
QByteArray CaseFoldedName(const QByteArray& name);

// True when both names are the same letters in any case, compared under the same folding as
// CaseFoldedName: on a case-blind folder they are one name.
bool SameLettersAnyCase(const QByteArray& first, const QByteArray& second);

// Change only the ASCII letters; every other byte stays.
QByteArray UpperCase(const QByteArray& text);
QByteArray LowerCase(const QByteArray& text);

// Decimal text of a counter; padded means at least five digits, the sign in front of the zeros.
QByteArray CounterText(std::int64_t number, bool padded);
// The longest counter text: a sign and the 19 digits of the largest 64-bit magnitude.
constexpr qsizetype kCounterTextMax = 20;
// Writes CounterText(number, padded) to text, which has room for kCounterTextMax bytes, and
// returns its length.
qsizetype WriteCounterText(char* text, std::int64_t number, bool padded);

// folder + "/" + name: exactly one separator is always added. The reports show paths so.
QByteArray JoinPath(const QByteArray& folder, const QByteArray& name);
// The path of name inside folder, with one "/" between them however many folder ends in: every
// path the program itself reaches goes through this one.
QByteArray ChildPath(QByteArray folder, const QByteArray& name);

// True for a name that stays inside its folder: not empty, not "." or "..", no "/" and no NUL.
bool IsPlainName(const QByteArray& name);
// True for a name a file may be given in place of oldName: a plain name that holds no control
// character (a byte below 0x20, or 0x7F) oldName did not already hold. A line break or a tab
// pasted into a name field thus never reaches a name, and a file that came with one can still
// be renamed.
bool IsValidNewName(const QByteArray& name, const QByteArray& oldName = QByteArray());

// File names are bytes; text typed by the user is UTF-8, and so is what is shown. Every byte
// counts, a byte-order mark at the start too.
QString DisplayName(QByteArrayView bytes);
QByteArray NameBytes(const QString& text);

}  // namespace velloran
