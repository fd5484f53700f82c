// What the command line asks for: the folder the browser opens first.
#pragma once

#include <QByteArray>

namespace velloran {

// The folder the browser opens first: the one argument, resolved to its full path, when there is
// exactly one and it is an existing folder; else currentFolder. argv is the command line as the
// system passed it.
QByteArray StartFolderFromArguments(int argc, const char* const argv[],
                                    const QByteArray& currentFolder);

}  // namespace velloran
