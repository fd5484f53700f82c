// What the command line asks for: help, the version, or the folder to open and the files to
// select in it. Arguments are bytes, as the system passed them.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace velloran {

struct CommandLine {
  enum class Ask {
    Open,     // open folder, with selected selected
    Help,     // print the usage and end
    Version,  // print the version and end
    Error,    // print error and end with status 2
  };
  Ask ask = Ask::Open;
  // The folder to show: a full path without links.
  QByteArray folder;
  // The names in folder to select, in the order given.
  QList<QByteArray> selected;
  // The arguments that are not opened or selected: missing, in another folder, or no listed
  // file; as they were given.
  QList<QByteArray> leftOut;
  // Why the command line was refused.
  QString error;
};

// Reads the command line:
// - no path: the current folder;
// - one path that is a folder: that folder;
// - otherwise the folder of the first path that exists (a folder given stands for itself, a file
//   for the folder that holds it), with every given file directly inside it selected; the other
//   paths are left out.
// "--help" and "-h" ask for the usage, "--version" for the version; any other argument starting
// with "-" before a "--" is an unknown option. argv is the command line as the system passed it.
CommandLine ReadCommandLine(int argc, const char* const argv[], const QByteArray& currentFolder);

// The text --help prints.
QString UsageText();

}  // namespace velloran
