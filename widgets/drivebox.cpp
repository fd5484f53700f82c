// The drive box of the browser.
#include "widgets/drivebox.h"

#include "files/paths.h"
#include "names/names.h"
#include "widgets/linedelegate.h"

#include <QFile>
#include <QFileIconProvider>
#include <QHash>
#include <QStorageInfo>
#include <algorithm>

namespace velloran {

namespace {

constexpr int kLineHeight = 16;

}  // namespace

DriveBox::DriveBox(QWidget* parent) : QComboBox(parent) {
  setItemDelegate(new LineDelegate(kLineHeight, 0, this));
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && index < mountPoints_.size()) emit driveChosen(mountPoints_[index]);
  });
  refreshVolumes();
}

void DriveBox::refreshVolumes() {
  struct Volume {
    QByteArray mountPoint;
    QString text;
  };
  // The mount points come from the mount table as bytes, so a volume mounted at a path that is
  // not valid UTF-8 opens as itself; the storage information only lends its label and state.
  QHash<QByteArray, QStorageInfo> infoByMountPoint;
  for (const QStorageInfo& info : QStorageInfo::mountedVolumes())
    infoByMountPoint.insert(QFile::encodeName(info.rootPath()), info);
  QList<Volume> volumes;
  for (const MountEntry& mount : ParseMountInfo(ReadMountTable())) {
    const QByteArray& mountPoint = mount.mountPoint;
    if (!IsListedVolume(mount.fileSystemType, mountPoint)) continue;
    const auto info = infoByMountPoint.constFind(mountPoint);
    const bool known = info != infoByMountPoint.constEnd();
    if (known && (!info->isValid() || !info->isReady())) continue;
    const QString path = DisplayName(mountPoint);
    const QString name = known ? info->displayName() : path;
    const QString text = name == path ? name : name + " (" + path + ')';
    // A mount point mounted over again shows what was mounted last, as the file system does.
    const auto same = std::find_if(volumes.begin(), volumes.end(),
                                   [&](const Volume& v) { return v.mountPoint == mountPoint; });
    if (same != volumes.end())
      same->text = text;
    else
      volumes.append({mountPoint, text});
  }
  // Byte order puts "/" first: it is a prefix of every other mount point.
  std::sort(volumes.begin(), volumes.end(),
            [](const Volume& a, const Volume& b) { return a.mountPoint < b.mountPoint; });

  QList<QByteArray> mountPoints;
  QStringList texts;
  for (const Volume& v : volumes) {
    mountPoints.append(v.mountPoint);
    texts.append(v.text);
  }
  QStringList shownTexts;
  for (int i = 0; i < count(); ++i) shownTexts.append(itemText(i));
  if (mountPoints == mountPoints_ && texts == shownTexts) return;

  const QByteArray chosen = currentIndex() >= 0 ? mountPoints_.value(currentIndex()) : QByteArray();
  const QIcon driveIcon = QFileIconProvider().icon(QFileIconProvider::Drive);
  const QSignalBlocker quiet(this);
  clear();
  mountPoints_ = mountPoints;
  for (const Volume& v : volumes) addItem(driveIcon, v.text, v.mountPoint);
  const int keep = mountPoints_.indexOf(chosen);
  setCurrentIndex(keep >= 0 ? keep : (mountPoints_.isEmpty() ? -1 : 0));
}

void DriveBox::setCurrentFolder(const QByteArray& folder) {
  const int index = VolumeHolding(mountPoints_, CleanFolderPath(folder));
  if (index >= 0) setCurrentIndex(index);
}

void DriveBox::showPopup() {
  refreshVolumes();
  QComboBox::showPopup();
}

}  // namespace velloran
