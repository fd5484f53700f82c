// GoogleTest main for tests that need widgets: one QApplication for the whole run, offscreen.
#include <gtest/gtest.h>
#include <QApplication>

#include "app/language.h"
#include "widgets/textfit.h"

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication application(argc, argv);
  // The font the program sets, and the texts as written, whatever the machine's language: a test
  // that wants another installs it.
  QApplication::setFont(velloran::DesignFont());
  velloran::InstallTranslations(QLocale(QLocale::English, QLocale::UnitedStates));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
