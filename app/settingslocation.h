// Where the settings file lives in a build that keeps it per user, and which folder the browser
// opens first. Paths are raw bytes, as Linux hands them over.
#pragma once

#include <QByteArray>

namespace velloran {

// $XDG_CONFIG_HOME/velloran/velloran.ini, or home/.config/velloran/velloran.ini when
// xdgConfigHome is empty or not an absolute path (the desktop's rules say to ignore a relative
// one). An empty home is the user's home folder in the password database.
QByteArray PerUserSettingsPath(const QByteArray& xdgConfigHome, const QByteArray& home);

// Makes the folders above the settings file that do not exist yet, each open to the user alone,
// as the desktop's rules ask for configuration folders. Returns false when the file's folder is
// still missing; the write that follows then reports the settings file it could not write.
bool MakeSettingsFolder(const QByteArray& settingsPath);

// The folder the browser opens first: the one argument, resolved to its full path, when there is
// exactly one and it is an existing folder (a file manager's "Open with"); else currentFolder.
// argv is the command line as the system passed it.
QByteArray StartFolderFromArguments(int argc, const char* const argv[],
                                    const QByteArray& currentFolder);

}  // namespace velloran
