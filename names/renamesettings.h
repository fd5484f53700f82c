// The three values the rename-by-number dialog remembers for the whole run and across runs, with
// their defaults.
#pragma once

#include <QString>
#include <QtGlobal>

namespace velloran {

struct RenameSettings {
  QString BaseName;
  qint32 BaseNumber = 1;
  bool LeadingZeroes = false;
};

}  // namespace velloran
