// Every window of the program at once.
#include "tests/support/windows.h"

#include "dialogs/report.h"
#include "widgets/filelist.h"

#include <QAccessible>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMetaEnum>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <functional>

namespace velloran::testing {

// The struct declares settings before rename, so settings is already built when rename receives
// it; moving that member below the dialogs would hand rename an object that is not yet
// constructed.
AllDialogs::AllDialogs(TForm1& form)
    : rename(&form, form.fileList(), settings), replace(&form, form.fileList()),
      extension(&form, form.fileList()), changeCase(&form, form.fileList()), report(&form),
      progress(&form) {
  rename.Forminit();
  replace.Forminit();
  extension.Forminit();
  // The report gets one line built from the listed folder. For a folder "/tmp/x", the line reads
  // "/tmp/x/a.txt -> /tmp/x/b.txt (" followed by the reason text and ")", in the shape of a failed
  // rename.
  const QByteArray folder = form.fileList().Directory();
  report.FormInit(ReportCaption(ReportStyle::Failures),
                  {QString::fromUtf8(folder + "/a.txt -> " + folder + "/b.txt (") +
                   ReasonText(Outcome::Taken) + u')'});
  // The same two numbers go to the text and to the bar, so the dialog shows a run part way
  // through: 12345 of 100000.
  progress.ShowProgress(
      ProgressText(QCoreApplication::translate("velloran::BatchSession", "Renaming"), 12345,
                   100000),
      12345, 100000);
}

// Holds all six dialogs, including the report and the progress box, in the order they are
// declared.
QList<QWidget*> AllDialogs::all() {
  return {&rename, &replace, &extension, &changeCase, &report, &progress};
}

namespace {

// Falls back to the class name when the widget has no object name, so an unnamed label is reported
// as "QLabel".
QString NameOf(const QWidget* widget) {
  return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                        : widget->objectName();
}

// Builds the option that a style receives when it paints this button. The default and auto-default
// features are copied because a style may lay out such buttons differently.
QStyleOptionButton ButtonOption(const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  option.icon = button.icon();
  option.iconSize = button.iconSize();
  if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
    if (push->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    if (push->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
  }
  return option;
}

// What is wrong with how control shows its text; empty when nothing is.
QString TextCut(const QWidget& control) {
  const QFontMetrics metrics = control.fontMetrics();
  QSize needed;
  QRect room;
  if (const auto* label = qobject_cast<const QLabel*>(&control)) {
    if (label->text().isEmpty()) return {};
    // The room is the contents rectangle shrunk by the label's margin on every side.
    room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                          -label->margin());
    // Measured from the left and top, as a label measures itself: centring rounds by half a
    // pixel either way.
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic |
                      (label->wordWrap() ? Qt::TextWordWrap : 0);
    // The box is 100000 pixels tall, so only its width limits the text. With word wrap on, the
    // returned height is what the wrapped lines need.
    needed = metrics.boundingRect(QRect(0, 0, room.width(), 100000), flags, label->text()).size();
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
    if (button->text().isEmpty()) return {};
    const QStyleOptionButton option = ButtonOption(*button);
    // Push buttons, and any other button that is neither a check box nor a radio button, are
    // measured against the push-button contents area.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button) != nullptr) contents = QStyle::SE_CheckBoxContents;
    if (qobject_cast<const QRadioButton*>(button) != nullptr)
      contents = QStyle::SE_RadioButtonContents;
    room = button->style()->subElementRect(contents, &option, button);
    // Measured on one line with mnemonics shown, so the "&" in "&Yes" takes no width.
    needed = metrics.size(Qt::TextShowMnemonic, button->text());
  } else {
    return {};
  }
  // Both sides must fit. Needing 80 x 16 in a space of 78 x 20 is reported as cut.
  if (needed.width() <= room.width() && needed.height() <= room.height()) return {};
  return QStringLiteral("%1: \"%2\" needs %3 x %4, has %5 x %6")
      .arg(NameOf(&control), qobject_cast<const QLabel*>(&control) != nullptr
                                 ? qobject_cast<const QLabel*>(&control)->text()
                                 : qobject_cast<const QAbstractButton*>(&control)->text())
      .arg(needed.width())
      .arg(needed.height())
      .arg(room.width())
      .arg(room.height());
}

}  // namespace

QStringList CutTexts(QWidget* window) {
  QStringList cut;
  QList<QWidget*> controls;
  for (QWidget* child : window->findChildren<QWidget*>()) {
    // Controls that are windows of their own, or that stay hidden within this window, are not
    // judged.
    if (child->isWindow() || !child->isVisibleTo(window)) continue;
    if (qobject_cast<QLabel*>(child) == nullptr && qobject_cast<QAbstractButton*>(child) == nullptr)
      continue;
    // The parts Qt builds into its own controls (a scroll area's buttons) are not ours.
    if (child->objectName().isEmpty()) continue;
    controls << child;
    const QString text = TextCut(*child);
    if (!text.isEmpty()) cut << text;
    // The control's rectangle in window coordinates, so that controls nested in containers are
    // checked against the window's own edges.
    const QRect place(child->mapTo(window, QPoint(0, 0)), child->size());
    if (!window->rect().contains(place))
      cut << QStringLiteral("%1: reaches past the window's edge").arg(NameOf(child));
  }
  // Every pair is compared once. Only siblings are compared, because geometry() is measured in the
  // parent's coordinates.
  for (qsizetype i = 0; i < controls.size(); ++i)
    for (qsizetype j = i + 1; j < controls.size(); ++j)
      if (controls[i]->parentWidget() == controls[j]->parentWidget() &&
          controls[i]->geometry().intersects(controls[j]->geometry()))
        cut << QStringLiteral("%1 overlaps %2").arg(NameOf(controls[i]), NameOf(controls[j]));
  return cut;
}

QStringList AccessibleTree(QWidget* window) {
  QStringList lines;
  const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
  // The lambda is held in a std::function so that it can call itself for each child.
  std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* object,
                                                             int depth) {
    if (object == nullptr || !object->isValid()) return;
    // An invisible object is skipped together with its whole subtree.
    if (object->state().invisible) return;
    // The indent is two spaces per level, so an object at depth 2 starts with four spaces, then
    // its role's enum key and its name in quotes.
    QString line = QString(depth * 2, u' ') +
                   QString::fromLatin1(roles.valueToKey(object->role())) + QStringLiteral(" \"") +
                   object->text(QAccessible::Name) + u'"';
    const QString description = object->text(QAccessible::Description);
    if (!description.isEmpty()) line += QStringLiteral(" (") + description + u')';
    lines << line;
    for (int i = 0; i < object->childCount(); ++i) walk(object->child(i), depth + 1);
  };
  walk(QAccessible::queryAccessibleInterface(window), 0);
  return lines;
}

}  // namespace velloran::testing
