// What the program tells the user about a batch.
#include "dialogs/report.h"

#include "names/names.h"

#include <QCoreApplication>

#include <climits>

namespace velloran {

// Each failure outcome maps to one translated phrase under the "velloran::Report" context; Renamed
// and Unchanged break out of the switch and, like any value the switch does not name, end with an
// empty string.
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
    case Outcome::WouldHide:
      return QCoreApplication::translate("velloran::Report", "would become a hidden file");
    case Outcome::DiskFull:
      return QCoreApplication::translate("velloran::Report", "the disk is full");
    case Outcome::ReadOnly:
      return QCoreApplication::translate("velloran::Report", "the disk is read-only");
    case Outcome::VolumeGone:
      return QCoreApplication::translate("velloran::Report", "the volume is no longer available");
    case Outcome::Changed:
      return QCoreApplication::translate("velloran::Report", "changed since the rename");
    case Outcome::Renamed:
    case Outcome::Unchanged:
      break;
  }
  return {};
}

QString ReportCaption(ReportStyle style) {
  // The Conflicts style gets a caption about extensions; every other style gets the general one.
  return style == ReportStyle::Conflicts
             ? QCoreApplication::translate("velloran::Report",
                                           "Some file extensions could not be renamed")
             : QCoreApplication::translate("velloran::Report", "Some files could not be renamed");
}

namespace {

// A count as the translations take it.
int Count(qsizetype count) { return static_cast<int>(qMin(count, qsizetype{INT_MAX})); }

// Why a file kept aside is not back under its old name.
QString KeptAsideBecause(Outcome cause) {
  // Taken and Duplicate both come out as "its name was taken meanwhile"; every other cause uses
  // the plain ReasonText words.
  return cause == Outcome::Taken || cause == Outcome::Duplicate
             ? QCoreApplication::translate("velloran::Report", "its name was taken meanwhile")
             : ReasonText(cause);
}

// The one line for a run the volume ended, counting the files it never reached.
QString VolumeLine(Outcome cause, const QByteArray& folderPath, qsizetype notReached) {
  const QString folder = DisplayName(folderPath);
  // ReadOnly gets the "became read-only" wording; any other cause gets "no longer available".
  // Counts of 0 and 1 have sentences of their own, and from 2 on the plural form takes Count,
  // which clamps to INT_MAX.
  if (cause == Outcome::ReadOnly) {
    if (notReached == 0)
      return QCoreApplication::translate("velloran::Report",
                                         "The volume holding %1 became read-only.")
          .arg(folder);
    if (notReached == 1)
      return QCoreApplication::translate(
                 "velloran::Report",
                 "The volume holding %1 became read-only: 1 file was not reached.")
          .arg(folder);
    return QCoreApplication::translate(
               "velloran::Report",
               "The volume holding %1 became read-only: %Ln files were not reached.", nullptr,
               Count(notReached))
        .arg(folder);
  }
  if (notReached == 0)
    return QCoreApplication::translate("velloran::Report",
                                       "The volume holding %1 is no longer available.")
        .arg(folder);
  if (notReached == 1)
    return QCoreApplication::translate(
               "velloran::Report",
               "The volume holding %1 is no longer available: 1 file was not reached.")
        .arg(folder);
  return QCoreApplication::translate(
             "velloran::Report",
             "The volume holding %1 is no longer available: %Ln files were not reached.", nullptr,
             Count(notReached))
      .arg(folder);
}

}  // namespace

QStringList ReportLines(const RenamePlan& plan, const QByteArray& folderPath, ReportStyle style) {
  QStringList lines;
  qsizetype notRun = 0;
  for (qsizetype i = 0; i < plan.size(); ++i) {
    const Outcome outcome = plan.outcome(i);
    // NotRun is counted before the failure check, so those files appear only in the closing count,
    // never on lines of their own. For example, five files with two NotRun and one Taken give one
    // Taken line, then "2 files were left as they were."
    if (outcome == Outcome::NotRun) ++notRun;
    if (!IsFailure(outcome) || outcome == Outcome::NotRun) continue;
    QString line = DisplayName(JoinPath(folderPath, plan.oldName(i).toByteArray())) +
                   QStringLiteral(" -> ") +
                   DisplayName(JoinPath(folderPath, plan.newName(i).toByteArray()));
    // Both outcomes mean that the target name was in use, which the Conflicts style leaves without
    // a reason.
    const bool taken = outcome == Outcome::Taken || outcome == Outcome::Duplicate;
    QStringList told;
    const QByteArray keptAs = plan.keptAs(i);
    // A file kept aside is listed under its temporary name and the cause, in place of the
    // outcome's reason.
    if (!keptAs.isEmpty())  // where to find the file
      told << QCoreApplication::translate("velloran::Report", "kept as %1: %2")
                  .arg(DisplayName(keptAs), KeptAsideBecause(plan.keptBecause(i)));
    else if (!(style == ReportStyle::Conflicts && taken))
      told << ReasonText(outcome);
    // Nothing the rename made is left on the disk without a word.
    for (const QByteArray& name : plan.leftBehind(i))
      told << QCoreApplication::translate("velloran::Report",
                                          "%1 was made and could not be removed")
                  .arg(DisplayName(name));
    // The parentheses appear only when something is said, with the parts joined by "; ", as in "a
    // -> b (already exists; x was made and could not be removed)". A taken target in the Conflicts
    // style with nothing left behind gets a bare line.
    if (!told.isEmpty()) line += QStringLiteral(" (") + told.join(QStringLiteral("; ")) + u')';
    lines.append(line);
  }
  const Outcome endedBy = plan.runEndedBy();
  // A run the volume ended gets the volume line in place of the "stopped" line, and that line
  // carries the count of files not reached. Otherwise a stopped line is added only when at least
  // one file was not run.
  if (endedBy == Outcome::VolumeGone || endedBy == Outcome::ReadOnly) {
    lines.append(VolumeLine(endedBy, folderPath, notRun));
  } else if (notRun == 1) {
    lines.append(QCoreApplication::translate("velloran::Report",
                                             "The run was stopped: 1 file was left as it was."));
  } else if (notRun > 1) {
    lines.append(QCoreApplication::translate(
        "velloran::Report", "The run was stopped: %Ln files were left as they were.", nullptr,
        Count(notRun)));
  }
  return lines;
}

// Both the folder and the name are joined into one path and shown through DisplayName; the text
// keeps its "\r\n" break between the two sentences.
QString DeleteFailureQuestion(const QByteArray& folderPath, const QByteArray& name) {
  return QCoreApplication::translate(
             "velloran::Report",
             "Unable to delete file %1\r\nDo you want to continue with the next file?")
      .arg(DisplayName(JoinPath(folderPath, name)));
}

}  // namespace velloran
