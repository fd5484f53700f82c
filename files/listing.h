// Reading folders: the one loop over a folder's entries that every reader goes through, and the
// names the browser lists. Names are raw bytes.
#pragma once

#include "files/folder.h"
#include "names/nametable.h"

#include <dirent.h>
#include <QByteArray>
#include <QList>
#include <vector>

namespace velloran {

enum class EntryKind { File, Folder, Other };

// The entries of one open folder, "." and ".." left out.
class Listing {
 public:
  // Reads the folder path leads to now; a path that cannot be read gives no entries.
  explicit Listing(const QByteArray& path);
  // Reads the very folder held, wherever its path now leads.
  explicit Listing(const Folder& folder);
  ~Listing();
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;

  bool isOpen() const { return dir_ != nullptr; }
  // The next entry, or nullptr at the end; an error part way through ends the listing with what
  // was read so far.
  const dirent* Next();
  // Starts again from the first entry.
  void Rewind();
  // What the entry is. d_type saves a stat per entry; links, and file systems that leave d_type
  // unknown, are looked at through the link, so a dangling link is neither a file nor a folder.
  EntryKind KindOf(const dirent* entry) const;

 private:
  DIR* dir_;
};

// The names of the files the file list shows, sorted case-blind: regular files and links to
// regular files whose name does not start with ".". A folder that cannot be read gives none.
QList<QByteArray> ReadFileNames(const QByteArray& folder);
// The same, read from the very folder held, wherever its path now leads, in one block.
NameTable ReadFileNames(const Folder& folder);

// The names of every subfolder (hidden ones too, and links to folders), sorted case-blind;
// never "." or "..".
QList<QByteArray> ReadSubfolderNames(const QByteArray& folder);

// Every entry of the folder held, hidden ones, folders and links too, in the folder's order.
NameTable ReadEntryNames(const Folder& folder);
// The same, with the inode number the folder gives each entry (0 for a subfolder, which is no
// file a batch renames).
struct EntriesRead {
  NameTable names;
  std::vector<quint64> numbers;
};
EntriesRead ReadEntries(const Folder& folder);

}  // namespace velloran
