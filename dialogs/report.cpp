// What the program tells the user about a batch.
#include "dialogs/report.h"

#include "names/names.h"

#include <QLocale>

namespace velloran {

QString ReasonText(Outcome outcome) {
  switch (outcome) {
    case Outcome::Taken:
      return QStringLiteral("already exists");
    case Outcome::Duplicate:
      return QStringLiteral("two files would get this name");
    case Outcome::InvalidName:
      return QStringLiteral("not a valid file name");
    case Outcome::TooLong:
      return QStringLiteral("name too long");
    case Outcome::Gone:
      return QStringLiteral("no longer there");
    case Outcome::NotAllowed:
      return QStringLiteral("not allowed");
    case Outcome::Failed:
      return QStringLiteral("refused by the file system");
    case Outcome::KeptAside:
      return QStringLiteral("kept under a temporary name: its name was taken meanwhile");
    case Outcome::NotRun:
      return QStringLiteral("stopped before its turn");
    case Outcome::Renamed:
    case Outcome::Unchanged:
      break;
  }
  return {};
}

QString ReportCaption(ReportStyle style) {
  return style == ReportStyle::Conflicts
             ? QStringLiteral("Some file extensions could not be renamed")
             : QStringLiteral("Some files could not be renamed");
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
      line += QStringLiteral(" (kept as ") + DisplayName(keptAs) +
              QStringLiteral(": its name was taken meanwhile)");
    else if (!(style == ReportStyle::Conflicts && taken))
      line += QStringLiteral(" (") + ReasonText(outcome) + u')';
    lines.append(line);
  }
  if (notRun > 0) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    lines.append(notRun == 1
                     ? QStringLiteral("The run was stopped: 1 file was left as it was.")
                     : QStringLiteral("The run was stopped: %1 files were left as they were.")
                           .arg(english.toString(static_cast<qlonglong>(notRun))));
  }
  return lines;
}

QString DeleteFailureQuestion(const QByteArray& folderPath, const QByteArray& name) {
  return QStringLiteral("Unable to delete file ") + DisplayName(JoinPath(folderPath, name)) +
         QStringLiteral("\r\n") + QStringLiteral("Do you want to continue with the next file?");
}

}  // namespace velloran
