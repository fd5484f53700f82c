// The program in every language it ships: each translation complete and true to the code's
// texts, and each window showing its translated texts whole, in the design font and in the
// fonts a desktop imposes or falls back to.
#include "app/Unit1.h"
#include "app/language.h"
#include "tests/support/window.h"
#include "tests/support/windows.h"
#include "widgets/filelist.h"
#include "widgets/textfit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>

namespace velloran {
namespace {

using testing::Find;

const QString kTranslations = QStringLiteral(VELLORAN_SOURCE_DIR "/resources/translations");
const QStringList kLanguages{"de", "fr", "es", "it", "pt_BR", "nl", "pl", "ru", "ja", "zh_CN"};

// One message of a .ts file.
struct Message {
  QString context;
  QString source;
  bool numerus = false;
  bool unfinished = false;
  bool gone = false;         // vanished or obsolete
  QStringList translations;  // one, or one per plural form
};

// The text of the element the reader stands on, with lupdate's <byte value="xd"/> for a carriage
// return read as one.
QString ReadText(QXmlStreamReader& xml) {
  QString text;
  int depth = 1;
  while (depth > 0 && !xml.atEnd()) {
    xml.readNext();
    if (xml.isCharacters()) text += xml.text();
    if (xml.isStartElement()) {
      ++depth;
      if (xml.name() == u"byte")
        text += QChar(xml.attributes().value("value").mid(1).toUShort(nullptr, 16));
    }
    if (xml.isEndElement()) --depth;
  }
  return text;
}

// Every message of a .ts file, in order, and the language it declares.
QList<Message> ReadTs(const QString& path, QString* language = nullptr) {
  QList<Message> messages;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return messages;
  QXmlStreamReader xml(&file);
  QString context;
  Message message;
  bool inMessage = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isEndElement() && xml.name() == u"message") {
      messages << message;
      inMessage = false;
      continue;
    }
    if (!xml.isStartElement()) continue;
    const auto name = xml.name();
    if (name == u"TS") {
      if (language != nullptr) *language = xml.attributes().value("language").toString();
    } else if (name == u"name" && !inMessage) {
      context = xml.readElementText();
    } else if (name == u"message") {
      inMessage = true;
      message = Message();
      message.context = context;
      message.numerus = xml.attributes().value("numerus") == u"yes";
    } else if (name == u"source") {
      message.source = ReadText(xml);
    } else if (name == u"translation") {
      const auto type = xml.attributes().value("type");
      message.unfinished = type == u"unfinished";
      message.gone = type == u"vanished" || type == u"obsolete";
      if (!message.numerus) message.translations << ReadText(xml);
    } else if (name == u"numerusform") {
      message.translations << ReadText(xml);
    }
  }
  return messages;
}

// The placeholders of a text (%1 to %99, %L1, %n, %Ln), sorted, and its accelerator ampersands.
QStringList Placeholders(const QString& text) {
  static const QRegularExpression placeholder(QStringLiteral("%L?(?:[1-9][0-9]?|n)"));
  QStringList found;
  for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
    found << match.captured();
  found.sort();
  return found;
}

int Accelerators(const QString& text) {
  return static_cast<int>(text.count(QLatin1Char('&')) - 2 * text.count(QStringLiteral("&&")));
}

int PluralForms(const QString& language) {
  if (language == "ja" || language == "zh_CN") return 1;
  if (language == "pl" || language == "ru") return 3;
  return 2;
}

TEST(Translations, EveryLanguageIsCompleteAndKeepsEveryPlaceholder) {
  QStringList found = QDir(kTranslations).entryList({"velloran_*.ts"}, QDir::Files, QDir::Name);
  QStringList expected;
  for (const QString& language : kLanguages) expected << "velloran_" + language + ".ts";
  expected.sort();
  EXPECT_EQ(found, expected);
  for (const QString& language : kLanguages) {
    QString declared;
    const QList<Message> messages =
        ReadTs(kTranslations + "/velloran_" + language + ".ts", &declared);
    EXPECT_EQ(declared, language);
    EXPECT_FALSE(messages.isEmpty()) << language.toStdString();
    for (const Message& message : messages) {
      const std::string where = (language + ": " + message.source).toStdString();
      EXPECT_FALSE(message.unfinished) << where;
      EXPECT_FALSE(message.gone) << where;
      const bool numerus = message.source.contains(QLatin1String("%n")) ||
                           message.source.contains(QLatin1String("%Ln"));
      EXPECT_EQ(message.numerus, numerus) << where;
      EXPECT_EQ(message.translations.size(), numerus ? PluralForms(language) : 1) << where;
      for (const QString& translation : message.translations) {
        EXPECT_FALSE(translation.isEmpty()) << where;
        EXPECT_EQ(Placeholders(translation), Placeholders(message.source)) << where;
        EXPECT_EQ(Accelerators(translation), Accelerators(message.source)) << where;
        // A line break of the source is one of the translation.
        EXPECT_EQ(translation.count(u'\n'), message.source.count(u'\n')) << where;
      }
    }
  }
}

// Every text of the code and the layouts is in every .ts, and nothing else: lupdate, run over the
// sources as the build's update target runs it, finds exactly the messages each .ts holds.
TEST(Translations, HoldEveryTextOfTheCodeAndNoOther) {
  const QString lupdate = QStringLiteral(VELLORAN_LUPDATE);
  if (!QFile::exists(lupdate))
    GTEST_SKIP() << "lupdate is not installed at " << lupdate.toStdString();
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QString fresh = scratch.filePath("fresh.ts");
  QStringList arguments{"-silent",      "-locations", "none",
                        "-no-obsolete", "-I",         QStringLiteral(VELLORAN_SOURCE_DIR)};
  for (const char* folder : {"names", "files", "widgets", "dialogs", "app", "resources"})
    arguments << QStringLiteral(VELLORAN_SOURCE_DIR "/") + QString::fromLatin1(folder);
  arguments << "-ts" << fresh;
  QProcess run;
  run.start(lupdate, arguments);
  ASSERT_TRUE(run.waitForFinished(120000));
  ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
  std::map<std::pair<QString, QString>, int> inCode;
  for (const Message& message : ReadTs(fresh)) ++inCode[{message.context, message.source}];
  ASSERT_FALSE(inCode.empty());
  for (const QString& language : kLanguages) {
    std::map<std::pair<QString, QString>, int> inFile;
    for (const Message& message : ReadTs(kTranslations + "/velloran_" + language + ".ts"))
      ++inFile[{message.context, message.source}];
    EXPECT_EQ(inFile, inCode) << language.toStdString()
                              << ": build the update_translations target and translate";
  }
}

// --- The windows in each language and font -------------------------------------------------

// The texts of a window's controls by object name: captions, hints, accessible names.
std::map<QString, QString> TextsOf(QWidget* window) {
  std::map<QString, QString> texts;
  texts[QStringLiteral("window title")] = window->windowTitle();
  for (QWidget* child : window->findChildren<QWidget*>()) {
    const QString name = child->objectName();
    if (name.isEmpty() || name == "lblcount" || name == "lblprogress") continue;
    if (const auto* label = qobject_cast<QLabel*>(child)) texts[name] = label->text();
    if (const auto* button = qobject_cast<QAbstractButton*>(child)) texts[name] = button->text();
    if (!child->toolTip().isEmpty()) texts[name + " hint"] = child->toolTip();
    if (!child->accessibleName().isEmpty()) texts[name + " name"] = child->accessibleName();
  }
  for (const QAction* action : window->findChildren<QAction*>())
    if (!action->objectName().isEmpty() && !action->isSeparator())
      texts[action->objectName()] = action->text();
  return texts;
}

struct FontCase {
  const char* label;
  QFont font;
};

QList<FontCase> Fonts() {
  QFont dejaVu(QStringLiteral("DejaVu Sans"));
  dejaVu.setPixelSize(12);
  return {{"the design font", DesignFont()},
          {"DejaVu Sans where Arial is missing", dejaVu},
          {"a 10 pt desktop font", QFont(QStringLiteral("Sans Serif"), 10)},
          {"an 11 pt desktop font", QFont(QStringLiteral("Sans Serif"), 11)},
          {"a 13 pt desktop font", QFont(QStringLiteral("Sans Serif"), 13)}};
}

class LanguageTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    for (const char* name : {"a.txt", "b.txt"}) folder_.create(name);
  }
  void TearDown() override {
    QApplication::setFont(DesignFont());
    InstallTranslations(QLocale(QLocale::English, QLocale::UnitedStates));
  }

  // The texts of the main window and of every dialog, by window.
  std::map<QString, std::map<QString, QString>> Texts(const QList<QWidget*>& windows) {
    std::map<QString, std::map<QString, QString>> texts;
    for (QWidget* window : windows) texts[window->objectName()] = TextsOf(window);
    return texts;
  }
};

TEST_F(LanguageTest, EachWindowShowsItsTranslatedTextsWholeInEveryFont) {
  TForm1& english = open();
  files().SelectAll();
  std::map<QString, std::map<QString, QString>> source;
  {
    testing::AllDialogs dialogs(english);
    QList<QWidget*> windows{&english};
    windows << dialogs.all();
    source = Texts(windows);
  }
  QStringList languages{"en"};
  languages << kLanguages;
  for (const QString& language : languages) {
    std::map<QString, QString> translated;  // source -> translation
    if (language != "en") {
      ASSERT_EQ(InstallTranslations(QLocale(language)), language);
      for (const Message& message : ReadTs(kTranslations + "/velloran_" + language + ".ts"))
        if (!message.numerus) translated[message.source] = message.translations.value(0);
    } else {
      ASSERT_EQ(InstallTranslations(QLocale(language)), QString());
      EXPECT_EQ(ProgressText("Renaming", 12345, 100000), "Renaming 12,345 of 100,000 files");
    }
    for (const FontCase& font : Fonts()) {
      QApplication::setFont(font.font);
      const std::string where = language.toStdString() + " in " + font.label;
      TForm1& form = open();
      files().SelectAll();
      testing::AllDialogs dialogs(form);
      QList<QWidget*> windows{&form};
      windows << dialogs.all();
      for (QWidget* window : windows)
        EXPECT_EQ(testing::CutTexts(window), QStringList())
            << where << ", " << window->objectName().toStdString();
      if (font.font != DesignFont()) continue;
      // Every text as the .ts has it for the English one, the same windows over.
      for (const auto& [windowName, texts] : Texts(windows))
        for (const auto& [control, text] : texts) {
          const QString english = source[windowName][control];
          const QString expected = translated.count(english) > 0 ? translated[english] : english;
          EXPECT_EQ(text, expected)
              << where << ", " << windowName.toStdString() << " " << control.toStdString();
        }
      if (language != "en") {
        EXPECT_NE(dialogs.rename.windowTitle(), QStringLiteral("Rename Properties")) << where;
      }
      // Numbers in texts as the language writes them: 12,345 in English, 12.345 in German.
      const QLocale locale =
          language == "en" ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale(language);
      const QString progress = Find<QLabel>(&dialogs.progress, "lblprogress")->text();
      EXPECT_TRUE(progress.contains(locale.toString(12345)) &&
                  progress.contains(locale.toString(100000)))
          << where << ": " << progress.toStdString();
    }
  }
}

}  // namespace
}  // namespace velloran
