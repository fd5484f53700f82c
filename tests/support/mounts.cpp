// File systems made and mounted by a test, and taken away again.
#include "tests/support/mounts.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

extern char** environ;

namespace velloran::testing {

namespace {

struct KindInfo {
  FileSystemKind kind;
  const char* name;
  const char* makeTool;  // nullptr: no image
  const char* makePackage;
  QList<QByteArray> makeArguments;  // before the image's path
  bool loop;                        // mounted from a loop device rather than the image file
  const char* kernelType;           // mounted by the kernel itself; nullptr: by driver
  const char* driver;
  const char* driverPackage;
  QList<QByteArray> driverOptions;  // before the device and the mount point
};

const KindInfo kKinds[] = {
    {FileSystemKind::Tmpfs, "tmpfs", nullptr, nullptr, {}, false, "tmpfs", nullptr, nullptr, {}},
    {FileSystemKind::Ext4,
     "ext4",
     "mkfs.ext4",
     "e2fsprogs",
     {"-q", "-F"},
     true,
     "ext4",
     nullptr,
     nullptr,
     {}},
    {FileSystemKind::KernelVfat,
     "vfat",
     "mkfs.vfat",
     "dosfstools",
     {"-F", "32"},
     true,
     "vfat",
     nullptr,
     nullptr,
     {}},
    {FileSystemKind::ExfatFuse,
     "exfat-fuse",
     "mkfs.exfat",
     "exfatprogs",
     {},
     true,
     nullptr,
     "mount.exfat-fuse",
     "exfat-fuse",
     {}},
    {FileSystemKind::FatFuse,
     "fusefat",
     "mkfs.vfat",
     "dosfstools",
     {"-F", "32"},
     false,
     nullptr,
     "fusefat",
     "fusefat",
     {"-o", "rw+"}},
    // On a loop device, as a disk is: unmounting a block device waits for the driver to write
    // everything out, so that another driver may mount it next.
    {FileSystemKind::Ntfs3g,
     "ntfs-3g",
     "mkntfs",
     "ntfs-3g",
     {"-F", "-Q"},
     true,
     nullptr,
     "ntfs-3g",
     "ntfs-3g",
     {}},
    {FileSystemKind::LowNtfs3gIgnoreCase,
     "ntfs-3g ignore_case",
     "mkntfs",
     "ntfs-3g",
     {"-F", "-Q"},
     true,
     nullptr,
     "lowntfs-3g",
     "ntfs-3g",
     {"-o", "ignore_case"}},
};

const KindInfo& InfoOf(FileSystemKind kind) {
  for (const KindInfo& info : kKinds)
    if (info.kind == kind) return info;
  return kKinds[0];
}

// The full path of a tool, looked for where Debian puts system tools too; empty when missing.
QByteArray FindTool(const char* tool) {
  for (const char* folder : {"/usr/sbin", "/usr/bin", "/sbin", "/bin"}) {
    const QByteArray path = QByteArray(folder) + '/' + tool;
    if (access(path.constData(), X_OK) == 0) return path;
  }
  return {};
}

QByteArray ReadFile(const QByteArray& path) {
  QByteArray contents;
  const int fd = open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return contents;
  char buffer[4096];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) contents.append(buffer, got);
  close(fd);
  return contents;
}

}  // namespace

const char* KindName(FileSystemKind kind) { return InfoOf(kind).name; }

std::string KindTestName(FileSystemKind kind) {
  std::string name = KindName(kind);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

QList<FileSystemKind> AllFileSystemKinds() {
  QList<FileSystemKind> kinds;
  for (const KindInfo& info : kKinds) kinds << info.kind;
  return kinds;
}

ScratchMount::ScratchMount(FileSystemKind kind, const QByteArray& workFolder, int sizeMiB)
    : kind_(kind), workFolder_(workFolder), image_(workFolder + "/image"),
      mountPoint_(workFolder + "/mnt") {
  mounted_ = mount(sizeMiB);
}

ScratchMount::~ScratchMount() {
  if (mounted_) umount2(mountPoint_.constData(), MNT_DETACH);
  // Detaches the device now, or as soon as the driver that still holds it lets go.
  if (!loopDevice_.isEmpty()) run(FindTool("losetup"), {"-d", loopDevice_});
}

QByteArray ScratchMount::image() const {
  return InfoOf(kind_).makeTool != nullptr ? image_ : QByteArray();
}

bool ScratchMount::mount(int sizeMiB) {
  const KindInfo& info = InfoOf(kind_);
  if (geteuid() != 0) {
    whyNot_ = "mounting a file system needs root";
    return false;
  }
  if (info.driver != nullptr && access("/dev/fuse", R_OK | W_OK) != 0) {
    whyNot_ = QByteArray("no usable /dev/fuse: ") + strerror(errno);
    return false;
  }
  for (const auto& [tool, package] :
       {std::pair{info.makeTool, info.makePackage}, std::pair{info.driver, info.driverPackage},
        std::pair{info.loop ? "losetup" : nullptr, "mount"}}) {
    if (tool != nullptr && FindTool(tool).isEmpty()) {
      whyNot_ = QByteArray(tool) + " is not installed (Debian package " + package + ")";
      return false;
    }
  }
  if (mkdir(mountPoint_.constData(), 0755) != 0 && errno != EEXIST) {
    whyNot_ = QByteArray("cannot make the mount point: ") + strerror(errno);
    return false;
  }

  if (info.makeTool != nullptr) {
    const int fd = open(image_.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool sized = fd >= 0 && ftruncate(fd, off_t{sizeMiB} << 20) == 0;
    if (fd >= 0) close(fd);
    if (!sized) {
      whyNot_ = QByteArray("cannot make the image: ") + strerror(errno);
      return false;
    }
    if (!run(FindTool(info.makeTool), info.makeArguments + QList<QByteArray>{image_})) return false;
    if (info.loop && !attachLoop()) return false;
  }

  if (info.kernelType != nullptr) {
    const QByteArray options =
        kind_ == FileSystemKind::Tmpfs ? "size=" + QByteArray::number(sizeMiB) + "m" : QByteArray();
    const QByteArray source = loopDevice_.isEmpty() ? image_ : loopDevice_;
    if (::mount(source.constData(), mountPoint_.constData(), info.kernelType, 0,
                options.isEmpty() ? nullptr : options.constData()) != 0) {
      whyNot_ = errno == ENODEV
                    ? QByteArray("the kernel has no ") + info.kernelType
                    : QByteArray("cannot mount ") + info.kernelType + ": " + strerror(errno);
      return false;
    }
    return true;
  }
  return startDriver();
}

pid_t ScratchMount::driverProcess() const {
  if (!mounted_ || InfoOf(kind_).driver == nullptr) return -1;
  // The driver goes on running in the background under the command line it was started with,
  // which names the mount point.
  DIR* processes = opendir("/proc");
  if (processes == nullptr) return -1;
  pid_t found = -1;
  while (const dirent* entry = readdir(processes)) {
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid <= 0) continue;
    const QList<QByteArray> arguments =
        ReadFile("/proc/" + QByteArray(entry->d_name) + "/cmdline").split('\0');
    if (arguments.contains(mountPoint_)) {
      found = pid;
      break;
    }
  }
  closedir(processes);
  return found;
}

bool ScratchMount::remountAs(FileSystemKind kind) {
  if (!mounted_) return false;
  // Other programs look at every mount now and then (a drive list asking each for its free
  // space, as other tests' windows do), and the mount is busy for that moment.
  int unmounted = -1;
  for (int attempt = 0; attempt < 200 && unmounted != 0; ++attempt) {
    if (attempt > 0) usleep(10'000);
    unmounted = umount2(mountPoint_.constData(), 0);
    if (unmounted != 0 && errno != EBUSY) break;
  }
  if (unmounted != 0) {
    whyNot_ = QByteArray("cannot unmount: ") + strerror(errno);
    return false;
  }
  kind_ = kind;
  mounted_ = InfoOf(kind).driver != nullptr && startDriver();
  return mounted_;
}

bool ScratchMount::remountReadOnly(bool readOnly) {
  if (!mounted_) return false;
  const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
  if (::mount(nullptr, mountPoint_.constData(), nullptr, flags, nullptr) == 0) return true;
  whyNot_ = QByteArray("cannot mount again ") + (readOnly ? "read-only: " : "writable: ") +
            strerror(errno);
  return false;
}

bool ScratchMount::killDriver() {
  const pid_t driver = driverProcess();
  if (driver <= 0 || kill(driver, SIGKILL) != 0) {
    whyNot_ = "no driver process to end";
    return false;
  }
  // The driver is no child of ours to wait for: it is gone once the mount answers that nobody
  // serves it.
  const auto served = [this] {
    struct stat point {};
    return stat(mountPoint_.constData(), &point) == 0 || errno != ENOTCONN;
  };
  for (int tries = 0; tries < 1000 && served(); ++tries) usleep(2000);
  if (served()) whyNot_ = "the mount still answers after its driver was killed";
  return !served();
}

bool ScratchMount::startDriver() {
  const KindInfo& info = InfoOf(kind_);
  const QByteArray source = loopDevice_.isEmpty() ? image_ : loopDevice_;
  // The driver returns once the file system is mounted, and goes on serving it in the
  // background until it is unmounted.
  if (!run(FindTool(info.driver), info.driverOptions + QList<QByteArray>{source, mountPoint_}))
    return false;
  struct stat point {};
  struct stat work {};
  if (stat(mountPoint_.constData(), &point) != 0 || stat(workFolder_.constData(), &work) != 0 ||
      point.st_dev == work.st_dev) {
    whyNot_ = QByteArray(info.driver) + " returned, but nothing is mounted";
    return false;
  }
  return true;
}

bool ScratchMount::attachLoop() {
  if (!run(FindTool("losetup"), {"--find", "--show", image_})) {
    whyNot_ = "no loop device: " + whyNot_;
    return false;
  }
  loopDevice_ = ReadFile(workFolder_ + "/run.log").trimmed();
  if (!loopDevice_.startsWith("/dev/")) {
    whyNot_ = "losetup named no device: " + loopDevice_;
    loopDevice_.clear();
    return false;
  }
  return true;
}

bool ScratchMount::run(const QByteArray& program, const QList<QByteArray>& arguments) {
  const QByteArray log = workFolder_ + "/run.log";
  QList<QByteArray> words{program};
  words += arguments;
  std::vector<char*> argv;
  for (QByteArray& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = -1;
  const int spawned =
      posix_spawn(&child, program.constData(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    whyNot_ = "cannot start " + program + ": " + strerror(spawned);
    return false;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  whyNot_ = program + " failed: " + ReadFile(log).trimmed();
  return false;
}

DriverPause::DriverPause(pid_t driver, int limitMilliseconds) : driver_(driver) {
  int toWatcher[2];
  int fromWatcher[2];
  if (driver_ <= 0 || pipe2(toWatcher, O_CLOEXEC) != 0) return;
  if (pipe2(fromWatcher, O_CLOEXEC | O_NONBLOCK) != 0) {
    close(toWatcher[0]);
    close(toWatcher[1]);
    return;
  }
  watcher_ = fork();
  if (watcher_ == 0) {
    // Only calls that are safe after a fork in a threaded process; and no descriptor of the test's
    // is kept, so that none keeps a mount busy.
    const int in = toWatcher[0];
    const int out = fromWatcher[1];
    for (int fd = 3; fd < 1024; ++fd)
      if (fd != in && fd != out) close(fd);
    pollfd waitFor{in, POLLIN, 0};
    if (poll(&waitFor, 1, limitMilliseconds) == 0) {
      kill(driver, SIGCONT);
      const char limitRanOut = 1;
      [[maybe_unused]] const ssize_t written = write(out, &limitRanOut, 1);
      poll(&waitFor, 1, -1);
    }
    kill(driver, SIGCONT);
    _exit(0);
  }
  close(toWatcher[0]);
  close(fromWatcher[1]);
  toWatcher_ = toWatcher[1];
  fromWatcher_ = fromWatcher[0];
}

DriverPause::~DriverPause() {
  Resume();
  if (toWatcher_ >= 0) close(toWatcher_);
  if (watcher_ > 0) waitpid(watcher_, nullptr, 0);
  if (fromWatcher_ >= 0) close(fromWatcher_);
}

void DriverPause::Pause() {
  if (driver_ <= 0 || kill(driver_, SIGSTOP) != 0) return;
  // SIGSTOP takes effect a moment later: a driver still running might yet take the next call
  // from the kernel, and then hold it unanswered, which is another kind of hang (the caller can
  // then not even be killed). Returns once the driver is stopped.
  const QByteArray stat = "/proc/" + QByteArray::number(driver_) + "/stat";
  for (int attempt = 0; attempt < 5000; ++attempt) {
    const QByteArray fields = ReadFile(stat);
    const qsizetype end = fields.lastIndexOf(')');
    if (end < 0 || end + 2 >= fields.size() || fields[end + 2] == 'T') return;
    usleep(1000);
  }
}

void DriverPause::Resume() {
  if (driver_ > 0) kill(driver_, SIGCONT);
}

bool DriverPause::resumedByLimit() const {
  char byte = 0;
  if (fromWatcher_ >= 0 && read(fromWatcher_, &byte, 1) == 1) limitRanOut_ = true;
  return limitRanOut_;
}

}  // namespace velloran::testing
