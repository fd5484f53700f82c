// File systems that a test (or a benchmark) makes on an image of its own and mounts for itself:
// the ones camera cards, USB sticks and Windows disks bring, through their FUSE drivers, and the
// kernel's own for comparison. Mounting needs root, and FUSE needs /dev/fuse.
#pragma once

#include <sys/types.h>
#include <QByteArray>
#include <QList>
#include <string>

namespace velloran::testing {

enum class FileSystemKind {
  Tmpfs,                // the kernel's RAM disk
  Ext4,                 // the kernel's ext4 on a loop device
  KernelVfat,           // the kernel's FAT driver on a loop device
  ExfatFuse,            // exFAT through exfat-fuse, on a loop device (it needs a block device)
  FatFuse,              // FAT32 through fusefat, on the image file
  Ntfs3g,               // NTFS through ntfs-3g: names told apart by case
  LowNtfs3gIgnoreCase,  // NTFS through lowntfs-3g -o ignore_case: names found in any case
};

// The name a table of results shows for the kind ("exfat-fuse", "ntfs-3g ignore_case", ...).
const char* KindName(FileSystemKind kind);
// The same with every character a test's name may not hold made "_".
std::string KindTestName(FileSystemKind kind);
QList<FileSystemKind> AllFileSystemKinds();

// One file system mounted for the life of the object: made on an image inside workFolder and
// mounted on workFolder/mnt. The destructor takes it away again whatever happened in between:
// the mount lazily (a descriptor still open cannot keep it), then the loop device.
class ScratchMount {
 public:
  ScratchMount(FileSystemKind kind, const QByteArray& workFolder, int sizeMiB = 64);
  ~ScratchMount();
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;

  bool mounted() const { return mounted_; }
  // Why it is not mounted: not root, no /dev/fuse, a tool missing, no loop device, the
  // kernel without that file system, or what the tool said.
  const QByteArray& whyNot() const { return whyNot_; }
  // The mount point.
  const QByteArray& path() const { return mountPoint_; }
  // The loop device it is mounted from; empty when none.
  const QByteArray& loopDevice() const { return loopDevice_; }
  // The image file; empty when there is none.
  QByteArray image() const;
  FileSystemKind kind() const { return kind_; }

  // The process of the FUSE driver serving the mount; -1 for a kernel file system, or when none
  // is found.
  pid_t driverProcess() const;

  // Unmounts, waiting until the driver has written everything out, and mounts the same file
  // system again through the driver of kind, which must take the same image (lowntfs-3g with
  // ignore_case lists every name in lower case; ntfs-3g shows them as they are stored). False,
  // with whyNot() set, when either step fails.
  bool remountAs(FileSystemKind kind);
  // Mounts it again in place, read-only or writable, as a stick's switch or a failing disk
  // turns it; nothing is unmounted. False, with whyNot() set, when the kernel refuses.
  bool remountReadOnly(bool readOnly);
  // Ends the FUSE driver at once (SIGKILL), as a stick pulled out ends it: every call on the
  // mount then fails. True once the driver is gone.
  bool killDriver();

 private:
  bool mount(int sizeMiB);
  bool startDriver();
  // Runs program with arguments, its output going to a log file beside the image (a FUSE
  // driver that goes on running in the background keeps writing there); false and whyNot_ set
  // when it fails.
  bool run(const QByteArray& program, const QList<QByteArray>& arguments);
  bool attachLoop();

  FileSystemKind kind_;
  QByteArray workFolder_;
  QByteArray image_;
  QByteArray mountPoint_;
  QByteArray loopDevice_;
  bool mounted_ = false;
  QByteArray whyNot_;
};

// Holds a FUSE driver up for a test: while it is paused (SIGSTOP), every call on its mount hangs,
// as on a disk that no longer answers. It goes on (SIGCONT) when resumed, when this object goes,
// and, through a watching process of its own, when the test program ends in any way (a crash
// included) or at the latest limitMilliseconds after the object was made: a test gone wrong can
// hang neither the test run nor any other program on the machine.
class DriverPause {
 public:
  explicit DriverPause(pid_t driver, int limitMilliseconds = 20000);
  ~DriverPause();
  DriverPause(const DriverPause&) = delete;
  DriverPause& operator=(const DriverPause&) = delete;

  // From any thread. Returns once the driver is stopped, so that every call made afterwards
  // waits in the kernel for the driver to take it.
  void Pause();
  void Resume();
  // True once the limit ran out and the watching process resumed the driver.
  bool resumedByLimit() const;

 private:
  pid_t driver_;
  pid_t watcher_ = -1;
  int toWatcher_ = -1;    // closed: the watcher resumes the driver and ends
  int fromWatcher_ = -1;  // a byte: the limit ran out
  mutable bool limitRanOut_ = false;
};

}  // namespace velloran::testing
