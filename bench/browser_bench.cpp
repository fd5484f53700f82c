// The browser with a folder of 100,000 files: opening it, and the selection operations with a
// selection of 50,000 separate runs (every other file); and the folder list opening a folder of
// 100,000 subfolders.
//   build/bench/browser_bench
#include "files/listing.h"
#include "widgets/filelist.h"
#include "widgets/folderlist.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QFile>
#include <QItemSelection>
#include <QTemporaryDir>
#include <QTest>

namespace velloran {
namespace {

constexpr int kFiles = 100000;

// Widgets need an application object; the benchmark library owns main(), so it is made on first
// use and lives until the program ends.
void NeedApplication() {
  if (QApplication::instance() != nullptr) return;
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "browser_bench";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// Mixed case and extensions, numbered so that the sort has real work to do.
const QByteArray& BigFolder() {
  NeedApplication();
  static QTemporaryDir dir;
  static const QByteArray path = [] {
    const QByteArray folder = QFile::encodeName(dir.path());
    const char* extensions[] = {".jpg", ".JPG", ".png", ".txt", ".tar.gz", ""};
    for (int i = 0; i < kFiles; ++i) {
      const QByteArray name = (i % 3 == 0 ? "Photo " : "photo_") +
                              QByteArray::number((i * 7919) % kFiles) + extensions[i % 6];
      const int fd = open((folder + '/' + name).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      if (fd >= 0) close(fd);
    }
    return folder;
  }();
  return path;
}

// 100,000 empty subfolders, named like the files above.
const QByteArray& FolderOfSubfolders() {
  NeedApplication();
  static QTemporaryDir dir;
  static const QByteArray path = [] {
    const QByteArray folder = QFile::encodeName(dir.path());
    for (int i = 0; i < kFiles; ++i) {
      const QByteArray name =
          (i % 3 == 0 ? "Album " : "album_") + QByteArray::number((i * 7919) % kFiles);
      mkdir((folder + '/' + name).constData(), 0755);
    }
    return folder;
  }();
  return path;
}

// As many Ctrl-clicks would leave it, set in one go.
void SelectEveryOther(FileList& list) {
  QItemSelection runs;
  for (int row = 0; row < list.count(); row += 2)
    runs.select(list.model()->index(row, 0), list.model()->index(row, 0));
  list.selectionModel()->select(runs, QItemSelectionModel::ClearAndSelect);
}

void ReadAndSortTheFolder(benchmark::State& state) {
  const QByteArray& folder = BigFolder();
  for (auto _ : state) benchmark::DoNotOptimize(ReadFileNames(folder));
}
BENCHMARK(ReadAndSortTheFolder)->Unit(benchmark::kMillisecond);

// Opens folder in a list shown at size and draws the lines that show, once per iteration; the
// counter named rows says how many lines the list holds.
template <class List>
void OpenAndPaint(benchmark::State& state, const QByteArray& folder, QSize size, const char* rows) {
  List list;
  list.resize(size);
  list.show();
  for (auto _ : state) {
    list.setDirectory(folder);
    list.viewport()->repaint();
  }
  state.counters[rows] = list.model()->rowCount();
}

void OpenTheFolderAndPaintTheList(benchmark::State& state) {
  OpenAndPaint<FileList>(state, BigFolder(), {400, 600}, "entries");
}
BENCHMARK(OpenTheFolderAndPaintTheList)->Unit(benchmark::kMillisecond);

void ReadAndSortTheSubfolders(benchmark::State& state) {
  const QByteArray& folder = FolderOfSubfolders();
  for (auto _ : state) benchmark::DoNotOptimize(ReadSubfolderNames(folder));
}
BENCHMARK(ReadAndSortTheSubfolders)->Unit(benchmark::kMillisecond);

// The folder list shows the path from the root, then all 100,000 subfolders: opened and drawn,
// as a click on the folder does.
void OpenAFolderOfSubfoldersAndPaintTheList(benchmark::State& state) {
  OpenAndPaint<FolderList>(state, FolderOfSubfolders(), {210, 450}, "lines");
}
BENCHMARK(OpenAFolderOfSubfoldersAndPaintTheList)->Unit(benchmark::kMillisecond);

// Sets up a list of the big folder with every other entry selected.
struct EveryOtherSelected {
  EveryOtherSelected() {
    list.setDirectory(folder);
    SelectEveryOther(list);
  }
  const QByteArray& folder = BigFolder();  // first: it also makes the application
  FileList list;
};

void GetSelCountEveryOther(benchmark::State& state) {
  EveryOtherSelected fixture;
  for (auto _ : state) benchmark::DoNotOptimize(fixture.list.GetSelCount());
  state.counters["selected"] = fixture.list.GetSelCount();
}
BENCHMARK(GetSelCountEveryOther)->Unit(benchmark::kMillisecond);

void SelectedNamesEveryOther(benchmark::State& state) {
  EveryOtherSelected fixture;
  for (auto _ : state) benchmark::DoNotOptimize(fixture.list.SelectedNames());
}
BENCHMARK(SelectedNamesEveryOther)->Unit(benchmark::kMillisecond);

void InvertEveryOther(benchmark::State& state) {
  EveryOtherSelected fixture;
  for (auto _ : state) fixture.list.InvertSelection();
  state.counters["selected"] = fixture.list.GetSelCount();
}
BENCHMARK(InvertEveryOther)->Unit(benchmark::kMillisecond);

void SelectAllThenNoneFromEveryOther(benchmark::State& state) {
  EveryOtherSelected fixture;
  for (auto _ : state) {
    fixture.list.SelectAll();
    fixture.list.SelectNone();
    state.PauseTiming();
    SelectEveryOther(fixture.list);
    state.ResumeTiming();
  }
}
BENCHMARK(SelectAllThenNoneFromEveryOther)->Unit(benchmark::kMillisecond);

void DeleteEveryThirdEntry(benchmark::State& state) {
  EveryOtherSelected fixture;
  QList<int> rows;
  for (int row = fixture.list.count() - 1; row >= 0; row -= 3) rows.append(row);
  for (auto _ : state) {
    state.PauseTiming();
    fixture.list.Refresh();
    SelectEveryOther(fixture.list);
    state.ResumeTiming();
    fixture.list.DeleteEntries(rows);
  }
  state.counters["left"] = fixture.list.count();
}
BENCHMARK(DeleteEveryThirdEntry)->Unit(benchmark::kMillisecond);

// The clicks a user makes on a list with every other entry selected.
void ClicksOnEveryOther(benchmark::State& state) {
  EveryOtherSelected fixture;
  FileList& list = fixture.list;
  list.resize(400, 600);
  list.show();
  const auto at = [&](int row) { return list.visualRect(list.model()->index(row, 0)).center(); };
  for (auto _ : state) {
    state.PauseTiming();
    SelectEveryOther(list);
    list.scrollToTop();
    state.ResumeTiming();
    // Ctrl-click one more, then Shift-click to the last visible line.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, at(1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier, at(20));
    list.scrollToBottom();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier, at(list.count() - 1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at(list.count() - 1));
  }
}
BENCHMARK(ClicksOnEveryOther)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace velloran

BENCHMARK_MAIN();
