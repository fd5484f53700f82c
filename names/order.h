// The order the file and folder lists show names in: case-blind, ties broken by the bytes.
#pragma once

#include "names/nametable.h"

#include <QByteArray>
#include <QList>
#include <string_view>
#include <vector>

namespace velloran {

// The positions of names in case-blind order (see SortCaseBlind).
std::vector<size_t> CaseBlindOrder(const std::vector<std::string_view>& names);
// The same for names in one block, with the folded keys of ASCII names in one block too: a
// million names sort in a few bytes more than their own.
std::vector<size_t> CaseBlindOrder(const NameTable& names);

// Ascending by case-folded display text; names that fold alike (a.txt, A.txt) keep a fixed order
// by their bytes.
void SortCaseBlind(QList<QByteArray>& names);

}  // namespace velloran
