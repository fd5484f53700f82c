// The system's mount table.
#include "files/mounttable.h"

#include <QFile>
#include <QSocketNotifier>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <climits>
#include <cstdlib>

namespace velloran {

namespace {

bool IsUnder(const QByteArray& path, const QByteArray& folder) {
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
    if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
      bytes += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                 (field[i + 3] - '0'));
      i += 3;
    } else {
      bytes += field[i];
    }
  }
  return bytes;
}

// "\x20" and the like: the device manager writes these bytes of a label as a backslash, an x and
// two hex digits.
QByteArray UnescapeLabel(const QByteArray& name) {
  QByteArray bytes;
  bytes.reserve(name.size());
  for (qsizetype i = 0; i < name.size(); ++i) {
    bool ok = false;
    const int value = name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x'
                          ? name.mid(i + 2, 2).toInt(&ok, 16)
                          : 0;
    if (ok) {
      bytes += static_cast<char>(value);
      i += 3;
    } else {
      bytes += name[i];
    }
  }
  return bytes;
}

// The device a path in /dev leads to, links resolved; empty when it leads nowhere.
QByteArray DevicePath(const QByteArray& path) {
  char resolved[PATH_MAX];
  return realpath(path.constData(), resolved) != nullptr ? QByteArray(resolved) : QByteArray();
}

}  // namespace

QByteArray ReadMountTable() {
  QFile table(QStringLiteral("/proc/self/mountinfo"));
  return table.open(QIODevice::ReadOnly) ? table.readAll() : QByteArray();
}

QList<MountEntry> ParseMountInfo(const QByteArray& text) {
  QList<MountEntry> mounts;
  for (const QByteArray& line : text.split('\n')) {
    // id parent major:minor root mount-point options [optional fields...] - type source ...
    const QList<QByteArray> fields = line.split(' ');
    const qsizetype separator = fields.indexOf("-");
    if (fields.size() < 5 || separator < 5 || separator + 1 >= fields.size()) continue;
    const int mountId = fields[0].toInt();
    const QByteArray source =
        separator + 2 < fields.size() ? UnescapeMountField(fields[separator + 2]) : QByteArray();
    mounts.append({UnescapeMountField(fields[4]), UnescapeMountField(fields[separator + 1]),
                   mountId, source});
  }
  return mounts;
}

QHash<QByteArray, QString> VolumeLabels(const QList<QByteArray>& sources,
                                        const QByteArray& labelFolder) {
  QHash<QByteArray, QString> labels;
  DIR* dir = opendir(labelFolder.constData());
  if (dir == nullptr) return labels;
  QHash<QByteArray, QString> labelByDevice;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const QByteArray device = DevicePath(labelFolder + '/' + entry->d_name);
    if (!device.isEmpty())
      labelByDevice.insert(device, QString::fromUtf8(UnescapeLabel(entry->d_name)));
  }
  closedir(dir);
  for (const QByteArray& source : sources) {
    if (!source.startsWith('/')) continue;  // "tmpfs", "none": nothing was mounted from a device
    const auto label = labelByDevice.constFind(DevicePath(source));
    if (label != labelByDevice.constEnd()) labels.insert(source, *label);
  }
  return labels;
}

MountTableWatch::MountTableWatch(QObject* parent) : QObject(parent) {
  // The table marks an open copy of itself with an exceptional condition whenever a mount comes
  // or goes; poll() reports it once per change.
  fd_ = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return;
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Exception, this);
  connect(notifier_, &QSocketNotifier::activated, this, &MountTableWatch::changed);
}

MountTableWatch::~MountTableWatch() {
  delete notifier_;  // before its descriptor goes
  if (fd_ >= 0) close(fd_);
}

bool IsListedVolume(const QByteArray& fileSystemType, const QByteArray& mountPoint) {
  static const QList<QByteArray> kNetwork{
      "nfs",         "nfs4",           "cifs",        "smb3",
      "smbfs",       "ncpfs",          "afs",         "ceph",
      "glusterfs",   "davfs",          "fuse.sshfs",  "fuse.curlftpfs",
      "fuse.s3fs",   "fuse.rclone",    "fuse.davfs2", "fuse.glusterfs",
      "fuse.cephfs", "fuse.gvfsd-fuse"};
  static const QList<QByteArray> kOptical{"iso9660", "udf"};
  static const QList<QByteArray> kKernel{
      "proc",       "sysfs",     "cgroup",    "cgroup2",    "devtmpfs",    "devpts",
      "securityfs", "debugfs",   "tracefs",   "configfs",   "pstore",      "bpf",
      "mqueue",     "hugetlbfs", "autofs",    "fusectl",    "binfmt_misc", "efivarfs",
      "rpc_pipefs", "nsfs",      "selinuxfs", "fuse.portal"};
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

}  // namespace velloran
