// Velloran's entry point: one main window, run until it closes.
#include "app/Unit1.h"
#include "platform/folderscan.h"
#include "platform/messages.h"
#include "platform/termination.h"

#include <QFont>

int main(int argc, char* argv[]) {
  velloran::VelloranApplication application(argc, argv);
  // The title of the application, and so the caption of its error box.
  QApplication::setApplicationName(QStringLiteral("Velloran"));
  // Every window and dialog without an icon of its own takes this one.
  QApplication::setWindowIcon(velloran::ApplicationIcon());
  // Lets the desktop match the windows with the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(VELLORAN_DESKTOP_ID));
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  QApplication::setFont(font);

  // Both paths are bytes from the system: a folder whose name is not valid UTF-8 is still itself.
  velloran::TForm1 form(velloran::SettingsPathFor(velloran::ExecutablePath()),
                        velloran::VersionInfo::FromResource(), velloran::CurrentFolderPath());
  velloran::CloseOnTerminationSignal(&form);
  form.show();
  return QApplication::exec();
}
