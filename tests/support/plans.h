// Plans made for a test: a rule given as a table, and the outcomes a plan holds.
#pragma once

#include "names/renameplan.h"

#include <QByteArray>
#include <QList>
#include <ostream>
#include <utility>

namespace velloran {

inline void PrintTo(Outcome outcome, std::ostream* out) {
  static const char* const kNames[] = {"Renamed",     "Unchanged", "Taken", "Duplicate",
                                       "InvalidName", "TooLong",   "Gone",  "NotAllowed",
                                       "Failed",      "KeptAside", "NotRun"};
  *out << kNames[static_cast<int>(outcome)];
}

}  // namespace velloran

namespace velloran::testing {

using Names = QList<QByteArray>;

// A rule that gives each name the new name listed beside it.
inline NewNameRule Table(QList<std::pair<QByteArray, QByteArray>> pairs) {
  return [pairs](const QByteArray& name, qsizetype, QByteArray& newName) {
    for (const auto& [from, to] : pairs)
      if (from == name) newName = to;
  };
}

// The outcome's name, for a failure message.
inline const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Renamed:
      return "Renamed";
    case Outcome::Unchanged:
      return "Unchanged";
    case Outcome::Taken:
      return "Taken";
    case Outcome::Duplicate:
      return "Duplicate";
    case Outcome::InvalidName:
      return "InvalidName";
    case Outcome::TooLong:
      return "TooLong";
    case Outcome::Gone:
      return "Gone";
    case Outcome::NotAllowed:
      return "NotAllowed";
    case Outcome::Failed:
      return "Failed";
    case Outcome::KeptAside:
      return "KeptAside";
    case Outcome::NotRun:
      return "NotRun";
    case Outcome::WouldHide:
      return "WouldHide";
    case Outcome::DiskFull:
      return "DiskFull";
    case Outcome::ReadOnly:
      return "ReadOnly";
    case Outcome::VolumeGone:
      return "VolumeGone";
    case Outcome::Changed:
      return "Changed";
  }
  return "?";
}

inline QList<Outcome> Outcomes(const RenamePlan& plan) {
  QList<Outcome> outcomes;
  for (qsizetype i = 0; i < plan.size(); ++i) outcomes << plan.outcome(i);
  return outcomes;
}

}  // namespace velloran::testing
