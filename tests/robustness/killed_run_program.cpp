// A stand-in for the program's main that is killed in the middle of a run: it opens the main
// window on FOLDER with its settings (and so its journal) at SETTINGS, renames every file there
// to NAME and a number, and sends itself SIGKILL before the file numbered KILL_AT (counted from
// 0) is renamed. interrupted_test starts it and then starts the window again.
//   killed_run_program FOLDER SETTINGS NAME KILL_AT
#include "app/Unit1.h"
#include "widgets/filelist.h"
#include "widgets/messages.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <csignal>
#include <cstdlib>

int main(int argc, char* argv[]) {
  if (argc != 5) return 2;
  const QByteArray folder = argv[1];
  const QByteArray settings = argv[2];
  const QString name = QString::fromUtf8(argv[3]);
  const long long killAt = std::atoll(argv[4]);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  velloran::VelloranApplication application(argc, argv);
  velloran::TForm1 form(settings, velloran::VersionInfo::FromText("ProductName=Velloran\n"),
                        folder);
  form.show();
  form.fileList().SelectAll();
  form.setRunHooks({[killAt](qsizetype done) {
                      if (done == killAt) raise(SIGKILL);
                    },
                    {}});
  QTimer::singleShot(0, &form, [&form, name] {
    // The rename dialog is answered once it is up.
    QTimer::singleShot(0, [name] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (dialog == nullptr) std::exit(3);
      dialog->findChild<QLineEdit*>(QStringLiteral("edname"))->setText(name);
      dialog->findChild<QPushButton*>(QStringLiteral("btnrename"))->click();
    });
    form.btnrenameClick();
  });
  return QApplication::exec();
}
