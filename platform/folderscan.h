// Reading a folder for the browser: which entries are listed, in which order, and folder paths
// taken apart into their levels. Names and paths are raw bytes.
#pragma once

#include <QByteArray>
#include <QList>

#include "rules/fileservice.h"

namespace velloran {

// The names of the files the file list shows, sorted case-blind: regular files and links to
// regular files whose name does not start with ".". A folder that cannot be read gives none.
QList<QByteArray> ReadFileNames(const QByteArray& folder);
// The same, read from the very folder held, wherever its path now leads.
QList<QByteArray> ReadFileNames(const Folder& folder);

// The names of every subfolder (hidden ones too, and links to folders), sorted case-blind;
// never "." or "..".
QList<QByteArray> ReadSubfolderNames(const QByteArray& folder);

// Ascending by case-folded display text; names that fold alike (a.txt, A.txt) keep a fixed order
// by their bytes.
void SortCaseBlind(QList<QByteArray>& names);

// The process's current folder as the system gives it, bytes that need not be UTF-8; "/" when
// it has none any more.
QByteArray CurrentFolderPath();

// An absolute path with no empty, "." or ".." levels and no trailing "/" (except the root "/").
// A relative path is taken from the process's current folder. ".." is resolved by the text alone.
QByteArray CleanFolderPath(const QByteArray& folder);

// The folders from the root down to folder, itself included: "/a/b" gives "/", "/a", "/a/b".
// folder must be clean (CleanFolderPath).
QList<QByteArray> PathLevels(const QByteArray& folder);

// folder + "/" + name, without doubling the "/" at the root.
QByteArray SubfolderPath(const QByteArray& folder, const QByteArray& name);

}  // namespace velloran
