// Message boxes of the four kinds, and the box that shows an error no handler caught.
#include "widgets/messages.h"

#include <malloc.h>

#include <QMessageBox>
#include <QPushButton>

namespace velloran {

namespace {

QString Caption(BoxKind kind) {
  switch (kind) {
    case BoxKind::Warning:
      return QCoreApplication::translate("velloran::Messages", "Warning");
    case BoxKind::Error:
      return QCoreApplication::translate("velloran::Messages", "Error");
    case BoxKind::Information:
      return QCoreApplication::translate("velloran::Messages", "Information");
    case BoxKind::Confirm:
      return QCoreApplication::translate("velloran::Messages", "Confirm");
  }
  return {};
}

QMessageBox::Icon Icon(BoxKind kind) {
  switch (kind) {
    case BoxKind::Warning:
      return QMessageBox::Warning;
    case BoxKind::Error:
      return QMessageBox::Critical;
    case BoxKind::Information:
      return QMessageBox::Information;
    case BoxKind::Confirm:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

BoxAnswer MessageDlg(QWidget* parent, BoxKind kind, const QString& text, BoxButtons buttons) {
  QMessageBox box(Icon(kind), Caption(kind), text, QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  QPushButton* ok = nullptr;
  QPushButton* yes = nullptr;
  QPushButton* no = nullptr;
  if (buttons == BoxButtons::Ok) {
    ok = box.addButton(QCoreApplication::translate("velloran::Messages", "OK"),
                       QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
  } else {
    yes = box.addButton(QCoreApplication::translate("velloran::Messages", "&Yes"),
                        QMessageBox::YesRole);
    no = box.addButton(QCoreApplication::translate("velloran::Messages", "&No"),
                       QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
  }
  box.exec();
  const QAbstractButton* pressed = box.clickedButton();
  if (pressed != nullptr && pressed == ok) return BoxAnswer::Ok;
  if (pressed != nullptr && pressed == yes) return BoxAnswer::Yes;
  if (pressed != nullptr && pressed == no) return BoxAnswer::No;
  return BoxAnswer::None;
}

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
  return message;
}

void ShowErrorBox(QWidget* parent, const QString& message) {
  QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                  ErrorBoxText(message), QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(box.addButton(QCoreApplication::translate("velloran::Messages", "OK"),
                                     QMessageBox::AcceptRole));
  box.exec();
}

VelloranApplication::VelloranApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The names of a million files, and the indexes over them, are blocks of megabytes: blocks from
  // a megabyte up are always mapped afresh and given back to the system once freed, so that what
  // a preview or a run used is free again when it ends. (The C library would otherwise raise
  // that threshold after the first such block is freed, and keep the next ones in its heap.)
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
}

bool VelloranApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowErrorBox(activeWindow(), QString::fromStdString(error.what()));
  }
  return false;
}

}  // namespace velloran
