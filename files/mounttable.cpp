// The system's mount table.
#include "files/mounttable.h"

#include <QFile>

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
    mounts.append({UnescapeMountField(fields[4]), UnescapeMountField(fields[separator + 1])});
  }
  return mounts;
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
