// The drive box of the browser.
#include "platform/drivebox.h"

#include "platform/folderscan.h"
#include "platform/linedelegate.h"
#include "rules/names.h"

#include <QFile>
#include <QFileIconProvider>
#include <QStorageInfo>
#include <algorithm>

namespace velloran {

namespace {

constexpr int kLineHeight = 16;

bool IsUnder(const QByteArray& path, const QByteArray& folder) {
  return path == folder || path.startsWith(folder + '/');
}

}  // namespace

bool IsListedVolume(const QByteArray& fileSystemType, const QByteArray& mountPoint) {
  static const QList<QByteArray> kNetwork{
      "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "ceph", "glusterfs", "davfs",
      "fuse.sshfs", "fuse.curlftpfs", "fuse.s3fs", "fuse.rclone", "fuse.davfs2",
      "fuse.glusterfs", "fuse.cephfs", "fuse.gvfsd-fuse"};
  static const QList<QByteArray> kOptical{"iso9660", "udf"};
  static const QList<QByteArray> kKernel{
      "proc", "sysfs", "cgroup", "cgroup2", "devtmpfs", "devpts", "securityfs", "debugfs",
      "tracefs", "configfs", "pstore", "bpf", "mqueue", "hugetlbfs", "autofs", "fusectl",
      "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs", "selinuxfs", "fuse.portal"};
  const QByteArray type = fileSystemType.toLower();
  if (type.isEmpty() || mountPoint.isEmpty()) return false;
  if (kNetwork.contains(type) || kOptical.contains(type) || kKernel.contains(type)) return false;
  if (type == "tmpfs" || type == "ramfs") {
    // The system keeps its run-time state in these; a RAM disk anywhere else is the user's.
    for (const char* system : {"/run", "/dev", "/sys", "/proc"})
      if (IsUnder(mountPoint, system)) return false;
  }
  return true;
}

int VolumeHolding(const QList<QByteArray>& mountPoints, const QByteArray& folder) {
  int best = -1;
  for (int i = 0; i < mountPoints.size(); ++i) {
    const QByteArray& mountPoint = mountPoints[i];
    const bool holds = mountPoint == "/" ? folder.startsWith('/') : IsUnder(folder, mountPoint);
    if (holds && (best < 0 || mountPoint.size() > mountPoints[best].size())) best = i;
  }
  return best;
}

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
  QList<Volume> volumes;
  for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
    if (!info.isValid() || !info.isReady()) continue;
    const QByteArray mountPoint = QFile::encodeName(info.rootPath());
    if (!IsListedVolume(info.fileSystemType(), mountPoint)) continue;
    const QString name = info.displayName();
    const QString text = name == info.rootPath() ? name : name + " (" + info.rootPath() + ')';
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
