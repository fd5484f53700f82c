// Clean-up for test entries whose names are not valid UTF-8.
#pragma once

#include <QByteArray>
#include <cstdio>

namespace velloran::testing {

// QTemporaryDir removes entries by their decoded names, which misses a name that is not valid
// UTF-8; such a file or empty folder is removed by its bytes when the test ends.
struct RemoveAtEnd {
  QByteArray path;
  ~RemoveAtEnd() { std::remove(path.constData()); }
};

}  // namespace velloran::testing
