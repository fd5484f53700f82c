// Velloran's entry point: the command line read, then one main window, run until it closes.
#include "app/Unit1.h"
#include "app/commandline.h"
#include "app/language.h"
#include "app/settings.h"
#include "files/paths.h"
#include "names/names.h"
#include "widgets/filelist.h"
#include "widgets/messages.h"
#include "widgets/termination.h"
#include "widgets/textfit.h"

#include <QFont>
#include <QTimer>
#include <cstdio>

namespace {

// Chosen by the build: per user for the system-wide package, beside the executable otherwise.
constexpr bool kSettingsPerUser = VELLORAN_SETTINGS_PER_USER;

void Print(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

}  // namespace

int main(int argc, char* argv[]) {
  // Read before Qt takes the options it knows out of the command line, and before any display
  // is needed: help, the version and a wrong option work without one.
  const velloran::CommandLine line =
      velloran::ReadCommandLine(argc, argv, velloran::CurrentFolderPath());
  switch (line.ask) {
    case velloran::CommandLine::Ask::Help:
      Print(stdout, velloran::UsageText());
      return 0;
    case velloran::CommandLine::Ask::Version: {
      const velloran::VersionInfo version = velloran::VersionInfo::FromResource();
      Print(stdout, version.Value(QStringLiteral("ProductName")) + u' ' +
                        version.Value(QStringLiteral("FileVersion")) + u'\n');
      return 0;
    }
    case velloran::CommandLine::Ask::Error:
      Print(stderr, QStringLiteral("velloran: ") + line.error +
                        QStringLiteral("\nTry 'velloran --help' for more information.\n"));
      return 2;
    case velloran::CommandLine::Ask::Open:
      break;
  }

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
  velloran::TForm1 form(settingsPath, velloran::VersionInfo::FromResource(), line.folder);
  form.setMakesSettingsFolder(kSettingsPerUser);
  if (kSettingsPerUser)
    form.setJournalPath(velloran::PerUserJournalPath(qgetenv("XDG_STATE_HOME"), qgetenv("HOME")),
                        true);
  form.fileList().SelectNames(line.selected);
  velloran::CloseOnTerminationSignal(&form);
  form.show();
  if (!line.leftOut.isEmpty()) {
    // Once the window is up, so that the box stands over it.
    QTimer::singleShot(0, &form, [&form, &line] {
      QStringList paths;
      for (const QByteArray& path : line.leftOut) paths << velloran::DisplayName(path);
      velloran::MessageDlg(
          &form, velloran::BoxKind::Information,
          QCoreApplication::translate("CommandLine", "These paths were left out: %1")
              .arg(paths.join(u'\n')),
          velloran::BoxButtons::Ok);
    });
  }
  return QApplication::exec();
}
