// What the command line asks for.
#include "app/commandline.h"

#include "files/paths.h"
#include "names/names.h"

namespace velloran {

namespace {

// The folder path leads to without links, and the name within it: the last level is kept as
// given, so a link given by name is selected as the link the list shows.
struct Placed {
  QByteArray folder;
  QByteArray name;
};

Placed Place(const QByteArray& path) {
  QByteArray trimmed = path;
  while (trimmed.size() > 1 && trimmed.endsWith('/')) trimmed.chop(1);
  const qsizetype slash = trimmed.lastIndexOf('/');
  const QByteArray parent = slash < 0 ? QByteArray(".") : slash == 0 ? "/" : trimmed.left(slash);
  const QByteArray name = slash < 0 ? trimmed : trimmed.mid(slash + 1);
  return {ResolvedPath(parent), name};
}

}  // namespace

// The terminal's texts are read before any translation is loaded: they stay in English, as the
// option names do.
QString UsageText() {
  return QStringLiteral(
      "Usage: velloran [FILE or FOLDER]...\n"
      "Renames many files at once.\n"
      "\n"
      "  FOLDER      open this folder\n"
      "  FILE...     open the folder that holds the files, "
      "with exactly those selected\n"
      "  --help      print this help and exit\n"
      "  --version   print the version and exit\n");
}

CommandLine ReadCommandLine(int argc, const char* const argv[], const QByteArray& currentFolder) {
  CommandLine line;
  QList<QByteArray> paths;
  bool options = true;
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    const QByteArray argument(argv[i]);
    if (options && argument == "--") {
      options = false;
    } else if (options && (argument == "--help" || argument == "-h")) {
      line.ask = CommandLine::Ask::Help;
      return line;
    } else if (options && argument == "--version") {
      line.ask = CommandLine::Ask::Version;
      return line;
    } else if (options && argument.startsWith('-') && argument.size() > 1) {
      line.ask = CommandLine::Ask::Error;
      line.error = QStringLiteral("unknown option: %1").arg(DisplayName(argument));
      return line;
    } else {
      paths.append(argument);
    }
  }
  line.folder = currentFolder;
  // The first path that exists decides the folder.
  qsizetype first = 0;
  for (; first < paths.size(); ++first) {
    const PathKind kind = KindOfPath(paths[first]);
    if (kind == PathKind::Folder) {
      line.folder = ResolvedPath(paths[first]);
      break;
    }
    if (kind == PathKind::File) {
      line.folder = Place(paths[first]).folder;
      break;
    }
  }
  for (qsizetype i = 0; i < paths.size(); ++i) {
    const QByteArray& path = paths[i];
    if (i == first && KindOfPath(path) == PathKind::Folder) continue;
    const Placed placed = Place(path);
    if (KindOfPath(path) == PathKind::File && !placed.folder.isEmpty() &&
        placed.folder == line.folder && !placed.name.startsWith('.'))
      line.selected.append(placed.name);
    else
      line.leftOut.append(path);
  }
  return line;
}

}  // namespace velloran
