// Paths of folders and of the program's own files: the current folder, a folder path made
// clean, the executable, the home folder; and the few calls on folders that are not a listing.
// Paths are raw bytes, as Linux hands them over.
#pragma once

#include <QByteArray>
#include <QList>

namespace velloran {

// The process's current folder as the system gives it, bytes that need not be UTF-8; "/" when
// it has none any more.
QByteArray CurrentFolderPath();

// An absolute path with no empty, "." or ".." levels and no trailing "/" (except the root "/").
// A relative path is taken from the process's current folder. ".." is resolved by the text alone.
QByteArray CleanFolderPath(const QByteArray& folder);

// The folders from the root down to folder, itself included: "/a/b" gives "/", "/a", "/a/b".
// folder must be clean (CleanFolderPath).
QList<QByteArray> PathLevels(const QByteArray& folder);

// The running executable's own path; empty when unknown.
QByteArray ExecutablePath();

// The user's home folder in the password database; empty when it has none.
QByteArray HomeFolderOfUser();

// True when path leads to a folder (following links).
bool IsFolder(const QByteArray& path);

// What path leads to, following links: a folder, a regular file, something else, or nothing.
enum class PathKind { Missing, Folder, File, Other };
PathKind KindOfPath(const QByteArray& path);

// The absolute path with every link and "." or ".." resolved; empty when path leads nowhere.
QByteArray ResolvedPath(const QByteArray& path);

// Makes folder and every folder above it that does not exist yet, each open to the user alone.
// True when folder exists afterwards.
bool MakeFolders(const QByteArray& folder);

}  // namespace velloran
