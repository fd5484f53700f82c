// What the command line asks for.
#include "app/commandline.h"

#include "files/paths.h"

namespace velloran {

QByteArray StartFolderFromArguments(int argc, const char* const argv[],
                                    const QByteArray& currentFolder) {
  if (argc != 2 || argv[1] == nullptr) return currentFolder;
  const QByteArray folder = ResolvedPath(argv[1]);
  return !folder.isEmpty() && IsFolder(folder) ? folder : currentFolder;
}

}  // namespace velloran
