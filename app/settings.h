// The settings file: where it lives, and the rename settings read from it and written to it.
// Paths are raw bytes, as Linux hands them over.
#pragma once

#include "names/renamesettings.h"

#include <QByteArray>

namespace velloran {

// The settings file of an executable: its path with the extension ".ini". Empty without a path.
QByteArray SettingsPathFor(const QByteArray& executablePath);

// $XDG_CONFIG_HOME/velloran/velloran.ini, or home/.config/velloran/velloran.ini when
// xdgConfigHome is empty or not an absolute path (the desktop's rules say to ignore a relative
// one). An empty or relative home is the user's home folder in the password database.
QByteArray PerUserSettingsPath(const QByteArray& xdgConfigHome, const QByteArray& home);

// The journal of batches kept beside a settings file: its path with the extension ".journal".
// Empty without a settings path.
QByteArray JournalPathFor(const QByteArray& settingsPath);

// $XDG_STATE_HOME/velloran/velloran.journal, or home/.local/state/velloran/velloran.journal
// when xdgStateHome is empty or not an absolute path. An empty or relative home is the user's
// home folder in the password database.
QByteArray PerUserJournalPath(const QByteArray& xdgStateHome, const QByteArray& home);

// Makes the folders above the settings file that do not exist yet, each open to the user alone,
// as the desktop's rules ask for configuration folders. Returns false when the file's folder is
// still missing; the write that follows then reports the settings file it could not write.
bool MakeSettingsFolder(const QByteArray& settingsPath);

// Reads the rename settings; a missing file, key or value that is not a number gives the
// defaults.
RenameSettings LoadRenameSettings(const QByteArray& settingsPath);

// Writes the rename settings in one replacement of the file, making its folder first when
// makeFolder is set. Throws VelloranError("Unable to write to <path>") when it cannot.
void SaveRenameSettings(const QByteArray& settingsPath, const RenameSettings& settings,
                        bool makeFolder);

}  // namespace velloran
