// The language the program speaks.
#include "app/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace velloran {

namespace {

const QString kTranslations = QStringLiteral(":/velloran/translations");
const char* const kInstalledName = "velloranTranslator";

void RemoveInstalledTranslators() {
  QCoreApplication* application = QCoreApplication::instance();
  for (QTranslator* translator : application->findChildren<QTranslator*>(
           QString::fromLatin1(kInstalledName), Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
}

void Install(QTranslator* translator) {
  translator->setObjectName(QString::fromLatin1(kInstalledName));
  QCoreApplication::installTranslator(translator);
}

}  // namespace

QString InstallTranslations(const QLocale& locale) {
  RemoveInstalledTranslators();
  QCoreApplication* application = QCoreApplication::instance();
  auto* own = new QTranslator(application);
  QLocale spoken(QLocale::English, QLocale::UnitedStates);
  // The user's languages in the order of preference (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG).
  for (const QString& name : locale.uiLanguages()) {
    const QLocale language(name);
    if (language.language() == QLocale::English || language.language() == QLocale::C) break;
    if (own->load(language, QStringLiteral("velloran"), QStringLiteral("_"), kTranslations)) {
      spoken = language;
      break;
    }
  }
  if (own->isEmpty()) {
    delete own;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return {};
  }
  Install(own);
  // Qt's own texts (the edit fields' context menu, for one) in the same language, where the
  // system has them.
  auto* qt = new QTranslator(application);
  if (qt->load(spoken, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    Install(qt);
  else
    delete qt;
  // The locale's own way with numbers where it speaks the translation's language (de_CH keeps
  // its own separators), the language's usual way otherwise.
  QLocale::setDefault(locale.language() == spoken.language() ? locale : spoken);
  return own->language();
}

}  // namespace velloran
