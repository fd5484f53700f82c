// Driving the real main window over a test folder, and snapshots of folders.
#include "tests/support/window.h"

#include "dialogs/preview.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QAction>
#include <QThread>

namespace velloran::testing {

// Uses lstat, so a link is described itself and never followed.
QByteArray Describe(const QByteArray& path) {
  struct stat info {};
  if (lstat(path.constData(), &info) != 0) return "<missing>";
  if (S_ISLNK(info.st_mode)) {
    QByteArray target(4096, '\0');
    // A target longer than the 4096-byte buffer is cut; if readlink fails, the result is "link ->
    // " with nothing after it.
    const ssize_t length = readlink(path.constData(), target.data(), target.size());
    return "link -> " + target.left(length < 0 ? 0 : length);
  }
  if (S_ISDIR(info.st_mode)) return "<folder>";
  if (!S_ISREG(info.st_mode)) return "<special>";
  // O_NOFOLLOW keeps a link that replaced the file since lstat from being read through.
  const int fd = open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return "<unreadable>";
  const QByteArray contents = ReadAll(fd);
  close(fd);
  return contents;
}

// A folder that cannot be opened gives an empty map. QMap keeps the names sorted, so two snapshots
// compare equal only when they hold the same names with the same descriptions.
QMap<QByteArray, QByteArray> Snapshot(const QByteArray& folder) {
  QMap<QByteArray, QByteArray> entries;
  DIR* dir = opendir(folder.constData());
  if (dir == nullptr) return entries;
  while (const dirent* entry = readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name != "." && name != "..") entries.insert(name, Describe(folder + '/' + name));
  }
  closedir(dir);
  return entries;
}

QList<std::pair<QByteArray, QByteArray>> PreviewRows(QWidget* dialog) {
  QList<std::pair<QByteArray, QByteArray>> rows;
  const auto* preview = qobject_cast<PreviewDialog*>(dialog);
  // Empty when the widget is no PreviewDialog.
  if (preview == nullptr) return rows;
  const PreviewModel& model = preview->preview();
  for (int row = 0; row < model.rowCount(); ++row)
    rows.append({model.oldName(row), model.newName(row)});
  return rows;
}

void OnUiThread(const std::function<void()>& call) {
  // On the UI thread the call runs at once: a blocking queued call made from that thread would
  // wait for itself forever.
  if (QThread::currentThread() == QCoreApplication::instance()->thread())
    call();
  else
    QMetaObject::invokeMethod(QCoreApplication::instance(), call, Qt::BlockingQueuedConnection);
}

void WindowTest::writeSettings(const QByteArray& bytes) const {
  QFile file(settingsPath());
  // A failed ASSERT here returns only from this function; the test goes on, with the failure
  // recorded.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray WindowTest::readSettings() const { return Describe(QFile::encodeName(settingsPath())); }

TForm1& WindowTest::open(const QByteArray& folder) {
  // Ends the old window before the new one is built, so two windows never exist at once.
  form_.reset();
  form_ = std::make_unique<TForm1>(
      settingsFile_.isEmpty() ? QFile::encodeName(settingsPath()) : settingsFile_,
      VersionInfo::FromText(kTestVersionRecord), folder);
  form_->show();
  return *form_;
}

Names WindowTest::listed() {
  Names names;
  for (int i = 0; i < files().count(); ++i) names << files().Items(i);
  return names;
}

void WindowTest::runAction(const char* item, std::function<void(QWidget*)> fill) {
  // Overwrites report_ on each run, so it holds only the latest action's report.
  RunAction(form_.get(), item, std::move(fill), &report_);
}

}  // namespace velloran::testing
