// What the program tells the user about a batch.
#include "dialogs/report.h"

#include "names/names.h"

#include <QCoreApplication>

#include <climits>

namespace velloran {

QString ReasonText(Outcome outcome) {
  switch (outcome) {
    case Outcome::Taken:
      return QCoreApplication::translate("velloran::Report", "already exists");
    case Outcome::Duplicate:
      return QCoreApplication::translate("velloran::Report", "two files would get this name");
    case Outcome::InvalidName:
      return QCoreApplication::translate("velloran::Report", "not a valid file name");
    case Outcome::TooLong:
      return QCoreApplication::translate("velloran::Report", "name too long");
    case Outcome::Gone:
      return QCoreApplication::translate("velloran::Report", "no longer there");
    case Outcome::NotAllowed:
      return QCoreApplication::translate("velloran::Report", "not allowed");
    case Outcome::Failed:
      return QCoreApplication::translate("velloran::Report", "refused by the file system");
    case Outcome::KeptAside:
      return QCoreApplication::translate(
          "velloran::Report", "kept under a temporary name: its name was taken meanwhile");
    case Outcome::NotRun:
      return QCoreApplication::translate("velloran::Report", "stopped before its turn");
    case Outcome::Renamed:
    case Outcome::Unchanged:
      break;
  }
  return {};
}

QString ReportCaption(ReportStyle style) {
  return style == ReportStyle::Conflicts
             ? QCoreApplication::translate("velloran::Report",
                                           "Some file extensions could not be renamed")
             : QCoreApplication::translate("velloran::Report", "Some files could not be renamed");
}

QStringList ReportLines(const RenamePlan& plan, const QByteArray& folderPath, ReportStyle style) {
  QStringList lines;
  qsizetype notRun = 0;
  for (qsizetype i = 0; i < plan.size(); ++i) {
    const Outcome outcome = plan.outcome(i);
    if (outcome == Outcome::NotRun) ++notRun;
    if (!IsFailure(outcome) || outcome == Outcome::NotRun) continue;
    QString line = DisplayName(JoinPath(folderPath, plan.oldName(i).toByteArray())) +
                   QStringLiteral(" -> ") +
                   DisplayName(JoinPath(folderPath, plan.newName(i).toByteArray()));
    const bool taken = outcome == Outcome::Taken || outcome == Outcome::Duplicate;
    const QByteArray keptAs = plan.keptAs(i);
    if (!keptAs.isEmpty())  // where to find the file
      line += QCoreApplication::translate("velloran::Report",
                                          " (kept as %1: its name was taken meanwhile)")
                  .arg(DisplayName(keptAs));
    else if (!(style == ReportStyle::Conflicts && taken))
      line += QStringLiteral(" (") + ReasonText(outcome) + u')';
    lines.append(line);
  }
  if (notRun == 1) {
    lines.append(QCoreApplication::translate("velloran::Report",
                                             "The run was stopped: 1 file was left as it was."));
  } else if (notRun > 1) {
    const int count = static_cast<int>(qMin(notRun, qsizetype{INT_MAX}));
    lines.append(QCoreApplication::translate(
        "velloran::Report", "The run was stopped: %Ln files were left as they were.", nullptr,
        count));
  }
  return lines;
}

QString DeleteFailureQuestion(const QByteArray& folderPath, const QByteArray& name) {
  return QCoreApplication::translate(
             "velloran::Report",
             "Unable to delete file %1\r\nDo you want to continue with the next file?")
      .arg(DisplayName(JoinPath(folderPath, name)));
}

}  // namespace velloran
