// Two Velloran windows renaming at once on one case-blind stick, each running a batch through a
// rename service of its own: one changes the case of f.dat to F.DAT while the other renames
// f.dat to z.dat and q.dat to F.DAT. Round after round, whatever the interleaving, both files'
// contents are still on the stick, every file a run reports renamed holds contents, and nothing
// empty is left that no report names.
#include "files/folder.h"
#include "files/runplan.h"
#include "tests/support/folder.h"
#include "tests/support/mounts.h"
#include "tests/support/plans.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

namespace velloran {
namespace {

using testing::FileSystemKind;
using testing::KindTestName;
using testing::Names;
using testing::ScratchMount;
using testing::Table;
using testing::TestFolder;

// How many rounds a test run takes; VELLORAN_RENAMER_ROUNDS asks for more (or fewer).
int Rounds(int usual) {
  const char* asked = std::getenv("VELLORAN_RENAMER_ROUNDS");
  return asked != nullptr && std::atoi(asked) > 0 ? std::atoi(asked) : usual;
}

struct Stick {
  FileSystemKind kind;
  int rounds;
};

class TwoRenamersTest : public ::testing::TestWithParam<Stick> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(work_.isValid());
    mount_ = std::make_unique<ScratchMount>(GetParam().kind, QFile::encodeName(work_.path()));
    if (!mount_->mounted()) GTEST_SKIP() << mount_->whyNot().constData();
    folder_ = mount_->path() + "/DCIM";
    ASSERT_EQ(mkdir(folder_.constData(), 0755), 0);
  }
  void TearDown() override { mount_.reset(); }

  QTemporaryDir work_;
  std::unique_ptr<ScratchMount> mount_;
  QByteArray folder_;
};

QByteArray Describe(const RenamePlan& plan) {
  QByteArray text;
  for (qsizetype i = 0; i < plan.size(); ++i)
    text += QByteArray(i > 0 ? " " : "") + testing::OutcomeName(plan.outcome(i));
  return text;
}

TEST_P(TwoRenamersTest, LoseNoContentsRenamingOnOneCaseBlindStickAtOnce) {
  const TestFolder stick(folder_);
  // Held for the whole test, as two windows hold the folder they show.
  const Folder first(folder_);
  const Folder second(folder_);
  const int rounds = Rounds(GetParam().rounds);
  int failedRounds = 0;
  QMap<QByteArray, int> outcomes;  // how often each combination of outcomes came
  for (int round = 0; round < rounds && failedRounds < 5; ++round) {
    for (const QByteArray& name : stick.names())
      ASSERT_EQ(unlink(stick.pathOf(name).constData()), 0) << name.constData();
    const QByteArray f = "f of round " + QByteArray::number(round);
    const QByteArray q = "q of round " + QByteArray::number(round);
    ASSERT_TRUE(stick.create("f.dat", f));
    ASSERT_TRUE(stick.create("q.dat", q));

    RenamePlan caseChange =
        RenamePlan::Make({"f.dat"}, Table({{"f.dat", "F.DAT"}}), FolderSnapshot());
    RenamePlan renames = RenamePlan::Make(
        {"f.dat", "q.dat"}, Table({{"f.dat", "z.dat"}, {"q.dat", "F.DAT"}}), FolderSnapshot());
    std::atomic<int> ready = 0;
    const auto together = [&ready] {
      ++ready;
      while (ready < 2) {
      }
    };
    std::thread other([&] {
      together();
      RunPlan(renames, second);
    });
    together();
    RunPlan(caseChange, first);
    other.join();
    const QByteArray seen = Describe(caseChange) + ", " + Describe(renames);
    outcomes[seen] += 1;

    QMap<QByteArray, QByteArray> held;
    for (const QByteArray& name : stick.names()) held.insert(name, stick.contents(name));
    QStringList wrong;
    const QList<QByteArray> contents = held.values();
    if (contents.count(f) != 1 || contents.count(q) != 1) wrong << "contents lost";
    // Where a run says it put a file, there is a file with contents.
    for (const RenamePlan* plan : {&caseChange, &renames})
      for (qsizetype i = 0; i < plan->size(); ++i)
        if (plan->outcome(i) == Outcome::Renamed &&
            held.value(plan->newName(i).toByteArray()).isEmpty())
          wrong << QString::fromUtf8("reported renamed to an empty " +
                                     plan->newName(i).toByteArray());
    Names named;
    for (const RenamePlan* plan : {&caseChange, &renames})
      for (qsizetype i = 0; i < plan->size(); ++i) named += plan->leftBehind(i);
    for (auto entry = held.cbegin(); entry != held.cend(); ++entry)
      if (entry.value().isEmpty() && !named.contains(entry.key()))
        wrong << QString::fromUtf8("an empty " + entry.key() + " that no report names");
    if (!wrong.isEmpty()) {
      ++failedRounds;
      ADD_FAILURE() << "round " << round << " (" << seen.constData()
                    << "): " << wrong.join("; ").toStdString() << "; the stick holds "
                    << held.keys().join(' ').constData();
    }
  }
  for (auto outcome = outcomes.cbegin(); outcome != outcomes.cend(); ++outcome)
    RecordProperty(QByteArray(outcome.key()).replace(' ', '_').replace(',', "").toStdString(),
                   outcome.value());
}

// A few thousand rounds on exfat-fuse, fewer on the slower fusefat; a longer run is
// VELLORAN_RENAMER_ROUNDS=20000.
INSTANTIATE_TEST_SUITE_P(Mounted, TwoRenamersTest,
                         ::testing::Values(Stick{FileSystemKind::ExfatFuse, 2000},
                                           Stick{FileSystemKind::FatFuse, 1000}),
                         [](const ::testing::TestParamInfo<Stick>& info) {
                           return KindTestName(info.param.kind);
                         });

}  // namespace
}  // namespace velloran
