// What the program tells the user about a batch: the reason a file was left as it was, in the
// preview and in the report window after a run, the report's lines, and the question after a
// failed delete. Every such text is put together here.
#pragma once

#include "names/renameplan.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velloran {

// The words the preview and the report give for an outcome that is a failure; empty otherwise.
QString ReasonText(Outcome outcome);

// How a report lists the files left as they were.
enum class ReportStyle {
  Conflicts,  // the extension action's conflict window: taken targets without a reason
  Failures,   // "Some files could not be renamed": every line with its reason
};

// The report window's caption.
QString ReportCaption(ReportStyle style);

// One line per failed file, in order: "<old path> -> <new path>", then the reason in
// parentheses (none for a taken target in the Conflicts style), where a file kept aside is, and
// every name its rename made and could not remove. Files a stopped run never reached are
// counted in one last line; so are those of a run the volume ended, in the line that says so.
QStringList ReportLines(const RenamePlan& plan, const QByteArray& folderPath, ReportStyle style);

// The question after a file could not be deleted: go on with the next one?
QString DeleteFailureQuestion(const QByteArray& folderPath, const QByteArray& name);

}  // namespace velloran
