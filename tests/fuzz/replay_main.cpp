// Replays a kept corpus through a property check, without libFuzzer:
//   fuzz_replay names|ini|journal FOLDER...
#include "tests/fuzz/invariants.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdio>

// Reads every regular file, in name order and without entering subfolders, from each folder named
// after the target, and passes its bytes to the check that CheckNamed picks. A file that cannot be
// opened counts as failed, as does an input whose check returns a description, which is printed
// beside its path. Exit status is 2 for fewer than three arguments or an unknown target, 1 when
// any input fails or none was found, and 0 otherwise.
int main(int argc, char* argv[]) {
  const velloran::fuzz::Check check = argc >= 3 ? velloran::fuzz::CheckNamed(argv[1]) : nullptr;
  if (check == nullptr) {
    std::fprintf(stderr, "usage: fuzz_replay names|ini|journal FOLDER...\n");
    return 2;
  }
  int passed = 0;
  int failed = 0;
  for (int i = 2; i < argc; ++i) {
    const QDir folder(QFile::decodeName(argv[i]));
    const QStringList entries = folder.entryList(QDir::Files, QDir::Name);
    for (const QString& entry : entries) {
      QFile file(folder.filePath(entry));
      if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read\n", qPrintable(file.fileName()));
        ++failed;
        continue;
      }
      const QByteArray input = file.readAll();
      const std::string broken = check(reinterpret_cast<const std::uint8_t*>(input.constData()),
                                       static_cast<std::size_t>(input.size()));
      if (broken.empty()) {
        ++passed;
      } else {
        std::fprintf(stderr, "%s: %s\n", qPrintable(file.fileName()), broken.c_str());
        ++failed;
      }
    }
  }
  if (passed + failed == 0) {
    std::fprintf(stderr, "no corpus inputs found\n");
    return 1;
  }
  std::printf("%s corpus: %d passed, %d failed\n", argv[1], passed, failed);
  return failed == 0 ? 0 : 1;
}
