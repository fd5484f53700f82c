// The drive box of the browser.
#include "platform/drivebox.h"

#include "platform/folderscan.h"
#include "platform/linedelegate.h"
#include "rules/names.h"

#include <QFile>
#include <QFileIconProvider>
#include <QHash>
#include <QStorageInfo>
#include <algorithm>

namespace velloran {

namespace {

constexpr int kLineHeight = 16;

bool IsUnder(const QByteArray& path, const QByteArray& folder) {
  // The added '/' keeps "/mnt/disk" from holding "/mnt/disk2". For the folder "/" this would test
  // for a "//" prefix, which is why VolumeHolding treats the root apart.
  return path == folder || path.startsWith(folder + '/');
}

// "\040" and the like: the mount table writes these bytes as a backslash and three octal digits.
QByteArray UnescapeMountField(const QByteArray& field) {
  QByteArray bytes;
  bytes.reserve(field.size());
  for (qsizetype i = 0; i < field.size(); ++i) {
    const auto isOctal = [&](qsizetype k) {
      return k < field.size() && field[k] >= '0' && field[k] <= '7';
    };
    // Only a backslash followed by three octal digits is decoded: "\040" gives 0*64 + 4*8 + 0 =
    // 32, a space. A backslash with fewer digits after it is copied unchanged.
    if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
      bytes += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                 (field[i + 3] - '0'));
      // Together with the loop's own step, this moves past the backslash and all three digits.
      i += 3;
    } else {
      bytes += field[i];
    }
  }
  return bytes;
}

QByteArray ReadMountTable() {
  QFile table(QStringLiteral("/proc/self/mountinfo"));
  // When the table cannot be read, the text is empty, no mounts are parsed and the box ends up
  // empty.
  return table.open(QIODevice::ReadOnly) ? table.readAll() : QByteArray();
}

}  // namespace

QList<MountEntry> ParseMountInfo(const QByteArray& text) {
  QList<MountEntry> mounts;
  for (const QByteArray& line : text.split('\n')) {
    // id parent major:minor root mount-point options [optional fields...] - type source ...
    const QList<QByteArray> fields = line.split(' ');
    // The mount point is always field 4. The type follows the lone "-" that ends the optional
    // fields.
    const qsizetype separator = fields.indexOf("-");
    // Lines without a separator (indexOf gives -1), with it too early, or with nothing after it
    // are skipped. This includes the empty piece after the final line feed.
    if (fields.size() < 5 || separator < 5 || separator + 1 >= fields.size()) continue;
    mounts.append({UnescapeMountField(fields[4]), UnescapeMountField(fields[separator + 1])});
  }
  return mounts;
}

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
  // Types are compared in lower case. A mount with an empty type or mount point is never listed.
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
    // The root holds every absolute path. Among the mounts that hold the folder, the longest wins:
    // "/home/u" with "/" and "/home" listed gives "/home".
    const bool holds = mountPoint == "/" ? folder.startsWith('/') : IsUnder(folder, mountPoint);
    if (holds && (best < 0 || mountPoint.size() > mountPoints[best].size())) best = i;
  }
  return best;
}

DriveBox::DriveBox(QWidget* parent) : QComboBox(parent) {
  setItemDelegate(new LineDelegate(kLineHeight, 0, this));
  // Only a user's choice emits activated. An index outside the mount points is ignored.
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
  // The volumes are keyed by their encoded root path so that they match the byte mount points read
  // from the table.
  for (const QStorageInfo& info : QStorageInfo::mountedVolumes())
    infoByMountPoint.insert(QFile::encodeName(info.rootPath()), info);
  QList<Volume> volumes;
  for (const MountEntry& mount : ParseMountInfo(ReadMountTable())) {
    const QByteArray& mountPoint = mount.mountPoint;
    if (!IsListedVolume(mount.fileSystemType, mountPoint)) continue;
    const auto info = infoByMountPoint.constFind(mountPoint);
    const bool known = info != infoByMountPoint.constEnd();
    // A volume the storage information knows but reports invalid or not ready is left out. One it
    // does not know is listed under its path.
    if (known && (!info->isValid() || !info->isReady())) continue;
    const QString path = DisplayName(mountPoint);
    const QString name = known ? info->displayName() : path;
    // A label that differs from the path is shown with the path after it, e.g. "Data (/mnt/data)".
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
  // When neither the mount points nor the texts have changed, the box is left untouched, keeping
  // its items and current line.
  if (mountPoints == mountPoints_ && texts == shownTexts) return;

  // The chosen mount point is read before clear() drops the items, so it can be found again
  // afterwards.
  const QByteArray chosen = currentIndex() >= 0 ? mountPoints_.value(currentIndex()) : QByteArray();
  const QIcon driveIcon = QFileIconProvider().icon(QFileIconProvider::Drive);
  // Change signals stay silent while the items are rebuilt and the current line is set again.
  const QSignalBlocker quiet(this);
  clear();
  mountPoints_ = mountPoints;
  for (const Volume& v : volumes) addItem(driveIcon, v.text, v.mountPoint);
  const int keep = mountPoints_.indexOf(chosen);
  // When the chosen volume is gone, the first line is chosen, which is the root whenever it is
  // listed; with no volumes, nothing is chosen.
  setCurrentIndex(keep >= 0 ? keep : (mountPoints_.isEmpty() ? -1 : 0));
}

void DriveBox::setCurrentFolder(const QByteArray& folder) {
  // When no listed mount point holds the folder, the current line stays as it was.
  const int index = VolumeHolding(mountPoints_, CleanFolderPath(folder));
  if (index >= 0) setCurrentIndex(index);
}

void DriveBox::showPopup() {
  // The volumes are read again each time the list opens, so mounts made or removed since then show
  // up.
  refreshVolumes();
  QComboBox::showPopup();
}

}  // namespace velloran
