// Every window of the program at once, for tests that look at them all: what a screen reader
// hears, where the keyboard focus shows, whether a text is cut.
#pragma once

#include "app/Unit1.h"
#include "dialogs/changecase.h"
#include "dialogs/error.h"
#include "dialogs/progress.h"
#include "dialogs/rename.h"
#include "dialogs/renameextension.h"
#include "dialogs/replace.h"
#include "names/renamesettings.h"

#include <QList>
#include <QString>
#include <QStringList>

class QAccessibleInterface;
class QWidget;

namespace velloran::testing {

// One of each dialog, made over the main window (whose file list should have files selected),
// filled as the program fills them before showing them; none is shown yet.
struct AllDialogs {
  explicit AllDialogs(TForm1& form);
  QList<QWidget*> all();

  RenameSettings settings;
  Trenamefrm rename;
  Treplacefrm replace;
  Trenameextensionfrm extension;
  Tchangecasefrm changeCase;
  Terrorfrm report;
  Tprogressfrm progress;
};

// The controls of window whose text does not show whole, or that overlap another control or
// reach past the window's edge, each as "name: what is wrong". Judged by the style's own
// measures of where a control draws its text, not by how the program sized it.
QStringList CutTexts(QWidget* window);

// The accessible tree under window as a screen reader walks it, one line per object: its depth
// as indentation, its role and its name (and its description, where it has one).
QStringList AccessibleTree(QWidget* window);

}  // namespace velloran::testing
