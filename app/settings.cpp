// The settings file.
#include "app/settings.h"

#include "files/inifile.h"
#include "files/paths.h"
#include "names/names.h"

#include <variant>

namespace velloran {

namespace {

const QString kSection = QStringLiteral("Rename");

// Every key of the section, and the setting it holds; each one's default is the value a
// RenameSettings is made with.
using Field =
    std::variant<QString RenameSettings::*, qint32 RenameSettings::*, bool RenameSettings::*>;
const struct {
  const char* key;
  Field field;
} kKeys[] = {
    {"BaseName", &RenameSettings::BaseName},
    {"BaseNumber", &RenameSettings::BaseNumber},
    {"LeadingZeroes", &RenameSettings::LeadingZeroes},
};

template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

QByteArray SettingsPathFor(const QByteArray& executablePath) {
  // Without the executable's path there is no place beside it, and never the current folder.
  return executablePath.isEmpty() ? QByteArray() : ChangeFileExt(executablePath, ".ini");
}

QByteArray PerUserSettingsPath(const QByteArray& xdgConfigHome, const QByteArray& home) {
  // A relative HOME would put the settings under whatever folder the program started in.
  const QByteArray configFolder =
      xdgConfigHome.startsWith('/')
          ? xdgConfigHome
          : ChildPath(home.startsWith('/') ? home : HomeFolderOfUser(), ".config");
  return ChildPath(ChildPath(configFolder, "velloran"), "velloran.ini");
}

QByteArray JournalPathFor(const QByteArray& settingsPath) {
  return settingsPath.isEmpty() ? QByteArray() : ChangeFileExt(settingsPath, ".journal");
}

QByteArray PerUserJournalPath(const QByteArray& xdgStateHome, const QByteArray& home) {
  const QByteArray stateFolder =
      xdgStateHome.startsWith('/')
          ? xdgStateHome
          : ChildPath(ChildPath(home.startsWith('/') ? home : HomeFolderOfUser(), ".local"),
                      "state");
  return ChildPath(ChildPath(stateFolder, "velloran"), "velloran.journal");
}

bool MakeSettingsFolder(const QByteArray& settingsPath) {
  if (settingsPath.contains('\0')) return false;
  const qsizetype lastSlash = settingsPath.lastIndexOf('/');
  // A file in the root, or a bare name in the current folder: its folder is there already.
  if (lastSlash <= 0) return true;
  return MakeFolders(settingsPath.left(lastSlash));
}

RenameSettings LoadRenameSettings(const QByteArray& settingsPath) {
  const IniFile ini(settingsPath);
  RenameSettings settings;
  for (const auto& entry : kKeys) {
    const QString key = QString::fromLatin1(entry.key);
    std::visit(Overloaded{
                   [&](QString RenameSettings::*text) {
                     settings.*text = ini.ReadString(kSection, key, settings.*text);
                   },
                   [&](qint32 RenameSettings::*number) {
                     settings.*number = ini.ReadInteger(kSection, key, settings.*number);
                   },
                   [&](bool RenameSettings::*flag) {
                     settings.*flag = ini.ReadBool(kSection, key, settings.*flag);
                   },
               },
               entry.field);
  }
  return settings;
}

void SaveRenameSettings(const QByteArray& settingsPath, const RenameSettings& settings,
                        bool makeFolder) {
  if (makeFolder) MakeSettingsFolder(settingsPath);
  QList<IniFile::KeyValue> values;
  for (const auto& entry : kKeys) {
    const QString value = std::visit(
        Overloaded{
            // A line break cannot be kept in a one-line value, and no file can be given a name
            // holding one: a text pasted with one is kept without it.
            [&](QString RenameSettings::*text) {
              return QString(settings.*text).remove(u'\r').remove(u'\n');
            },
            [&](qint32 RenameSettings::*number) { return QString::number(settings.*number); },
            [&](bool RenameSettings::*flag) {
              return settings.*flag ? QStringLiteral("1") : QStringLiteral("0");
            },
        },
        entry.field);
    values.append({QString::fromLatin1(entry.key), value});
  }
  IniFile(settingsPath).WriteStrings(kSection, values);
}

}  // namespace velloran
