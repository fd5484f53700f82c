// Velloran's entry point: one main window, run until it closes.
#include "app/Unit1.h"
#include "app/commandline.h"
#include "app/language.h"
#include "app/settings.h"
#include "files/paths.h"
#include "widgets/messages.h"
#include "widgets/termination.h"
#include "widgets/textfit.h"

namespace {

// Chosen by the build: per user for the system-wide package, beside the executable otherwise.
constexpr bool kSettingsPerUser = VELLORAN_SETTINGS_PER_USER;

}  // namespace

int main(int argc, char* argv[]) {
  // Read before Qt takes the options it knows out of the command line.
  const QByteArray startFolder =
      velloran::StartFolderFromArguments(argc, argv, velloran::CurrentFolderPath());
  velloran::VelloranApplication application(argc, argv);
  // The title of the application, and so the caption of its error box.
  QApplication::setApplicationName(QStringLiteral("Velloran"));
  // Every window and dialog without an icon of its own takes this one.
  QApplication::setWindowIcon(velloran::ApplicationIcon());
  // Lets the desktop match the windows with the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(VELLORAN_DESKTOP_ID));
  // The font the windows are laid out for; under another one they grow where their texts need.
  QApplication::setFont(velloran::DesignFont());
  // The user's language, as the locale names it (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
  velloran::InstallTranslations(QLocale::system());

  // Every path is bytes from the system: a folder whose name is not valid UTF-8 is still itself.
  const QByteArray settingsPath =
      kSettingsPerUser ? velloran::PerUserSettingsPath(qgetenv("XDG_CONFIG_HOME"), qgetenv("HOME"))
                       : velloran::SettingsPathFor(velloran::ExecutablePath());
  velloran::TForm1 form(settingsPath, velloran::VersionInfo::FromResource(), startFolder);
  form.setMakesSettingsFolder(kSettingsPerUser);
  velloran::CloseOnTerminationSignal(&form);
  form.show();
  return QApplication::exec();
}
