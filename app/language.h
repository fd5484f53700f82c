// The language the program speaks: its own translation and Qt's for the user's locale, and the
// way numbers are written inside its texts.
#pragma once

#include <QLocale>
#include <QString>

namespace velloran {

// Installs the program's translation for the first of locale's languages it has one for, with
// Qt's own for the same language, in place of any installed before; English, the language of
// the texts themselves, needs none and ends the search. Numbers in texts are then written as
// that locale writes them, or as in English ("12,345") when no translation applies. Returns the
// translation's language ("de", "pt_BR"), empty for English.
QString InstallTranslations(const QLocale& locale);

}  // namespace velloran
