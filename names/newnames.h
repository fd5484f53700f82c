// The new-name rule of each action. The dialogs' previews and the runs both call these, so what
// the user previews is exactly what happens on disk.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>

namespace velloran {

// Base name + counter + the name's own extension.
QByteArray NumberedName(const QByteArray& name, const QByteArray& baseName, std::int64_t counter,
                        bool leadingZeroes);
// The same name written into numbered, reusing the memory it already holds: a run over 100,000
// files then allocates nothing per file.
void WriteNumberedName(QByteArray& numbered, const QByteArray& name, const QByteArray& baseName,
                       std::int64_t counter, bool leadingZeroes);

// Every match of search in the base part replaced, ignoring case; the extension stays.
QByteArray ReplacedName(const QByteArray& name, const QByteArray& search,
                        const QByteArray& replacement);

// The extension replaced by newExtension exactly as typed.
QByteArray ExtensionChangedName(const QByteArray& name, const QByteArray& newExtension);

// The whole name, extension included, in upper or lower case (ASCII letters only).
QByteArray CaseChangedName(const QByteArray& name, bool toUpper);

// An action's rule over the values the user gave: writes the new name of the index-th selected
// name into newName, reusing the memory newName holds.
using NewNameRule =
    std::function<void(const QByteArray& name, qsizetype index, QByteArray& newName)>;

// Base name + counter (first, first + 1, ...) + each name's own extension.
NewNameRule NumberingRule(QByteArray baseName, std::int64_t first, bool leadingZeroes);
// Every match of search in the base part replaced.
NewNameRule ReplacingRule(QByteArray search, QByteArray replacement);
// The extension replaced.
NewNameRule ExtensionRule(QByteArray newExtension);
// The whole name in upper or lower case.
NewNameRule CaseRule(bool toUpper);

}  // namespace velloran
