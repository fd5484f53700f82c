// Message boxes of the four kinds, and the box that shows an error no handler caught.
#pragma once

#include <QApplication>
#include <QString>

class QWidget;

namespace velloran {

enum class BoxKind { Warning, Error, Information, Confirm };
enum class BoxButtons { Ok, YesNo };
enum class BoxAnswer { Ok, Yes, No, None };

// Shows a modal box captioned with its kind ("Warning", ...) with "OK" or "&Yes"/"&No".
BoxAnswer MessageDlg(QWidget* parent, BoxKind kind, const QString& text, BoxButtons buttons);

// The text the error box shows: the message with a "." added when its last character sorts
// after "." (letters and digits do; "!" and ")" do not).
QString ErrorBoxText(const QString& message);

// Shows an error in a box captioned with the application's title.
void ShowErrorBox(QWidget* parent, const QString& message);

// An application that catches what escapes an event handler, shows it in the error box and goes
// on, instead of ending the program.
class VelloranApplication : public QApplication {
 public:
  VelloranApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace velloran
