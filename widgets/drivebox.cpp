// The drive box of the browser.
#include "widgets/drivebox.h"

#include "files/paths.h"
#include "names/names.h"
#include "widgets/linedelegate.h"
#include "widgets/uichannel.h"

#include <QFileIconProvider>
#include <QListView>
#include <QPointer>
#include <QStandardItemModel>
#include <algorithm>
#include <thread>

namespace velloran {

namespace {

constexpr int kLineHeight = 16;
// How long a label lookup may take before another refresh starts a new one. The window never
// waits for one either way.
constexpr qint64 kLabelLookupTimeoutMilliseconds = 2000;

}  // namespace

DriveBox::DriveBox(QWidget* parent)
    : QComboBox(parent), channel_(std::make_shared<UiChannel>(this)) {
  setItemDelegate(new LineDelegate(kLineHeight, 0, this));
  // Every line is as tall as the first, and the box is not sized by its widest line: neither
  // the box nor its popup measures 2,000 lines.
  if (auto* lines = qobject_cast<QListView*>(view())) lines->setUniformItemSizes(true);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && index < mountPoints_.size()) emit driveChosen(mountPoints_[index]);
  });
  refreshVolumes();
}

DriveBox::~DriveBox() { channel_->Close(); }

void DriveBox::setMountTableSource(MountTableSource source) {
  source_ = std::move(source);
  refreshVolumes();
}

void DriveBox::refreshVolumes() {
  struct Volume {
    QByteArray mountPoint;
    QByteArray source;
  };
  // The mount points come from the mount table as bytes, so a volume mounted at a path that is
  // not valid UTF-8 opens as itself.
  QList<Volume> volumes;
  QHash<QByteArray, qsizetype> lineOfMountPoint;
  for (const MountEntry& mount : ParseMountInfo(source_ ? source_() : ReadMountTable())) {
    if (!IsListedVolume(mount.fileSystemType, mount.mountPoint)) continue;
    // A mount point mounted over again shows what was mounted last, as the file system does.
    const auto same = lineOfMountPoint.constFind(mount.mountPoint);
    if (same != lineOfMountPoint.constEnd()) {
      volumes[*same].source = mount.source;
    } else {
      lineOfMountPoint.insert(mount.mountPoint, volumes.size());
      volumes.append({mount.mountPoint, mount.source});
    }
  }
  // Byte order puts "/" first: it is a prefix of every other mount point.
  std::sort(volumes.begin(), volumes.end(),
            [](const Volume& a, const Volume& b) { return a.mountPoint < b.mountPoint; });

  QList<QByteArray> mountPoints;
  QList<QByteArray> sources;
  mountPoints.reserve(volumes.size());
  sources.reserve(volumes.size());
  for (const Volume& v : volumes) {
    mountPoints.append(v.mountPoint);
    sources.append(v.source);
  }
  if (mountPoints != mountPoints_ || sources != sources_) {
    const QByteArray chosen =
        currentIndex() >= 0 ? mountPoints_.value(currentIndex()) : QByteArray();
    mountPoints_ = std::move(mountPoints);
    sources_ = std::move(sources);
    // One model filled at once: a combo box told of 2,000 lines one by one does its sums 2,000
    // times.
    const QIcon driveIcon = QFileIconProvider().icon(QFileIconProvider::Drive);
    auto* lines = new QStandardItemModel(static_cast<int>(mountPoints_.size()), 1, this);
    for (int line = 0; line < mountPoints_.size(); ++line) {
      auto* item = new QStandardItem(driveIcon, textOf(line));
      item->setData(mountPoints_[line], MountPointRole);
      item->setEditable(false);
      lines->setItem(line, item);
    }
    const QSignalBlocker quiet(this);
    const QPointer<QAbstractItemModel> old = model();
    setModel(lines);
    if (old != nullptr && old->parent() == this) delete old;
    const int keep = static_cast<int>(mountPoints_.indexOf(chosen));
    setCurrentIndex(keep >= 0 ? keep : (mountPoints_.isEmpty() ? -1 : 0));
  }
  lookUpLabels();
}

QString DriveBox::textOf(int line) const {
  const QString path = DisplayName(mountPoints_[line]);
  const auto label = labels_.constFind(sources_[line]);
  return label == labels_.constEnd() || *label == path ? path : *label + " (" + path + ')';
}

void DriveBox::lookUpLabels() {
  if (lookupStarted_.isValid() && !lookupStarted_.hasExpired(kLabelLookupTimeoutMilliseconds))
    return;
  lookupStarted_.start();
  // The thread is never joined: should /dev ever hang, it is left behind, holding nothing of
  // the box's but the channel.
  std::thread([channel = channel_, sources = sources_, box = this] {
    QHash<QByteArray, QString> labels = VolumeLabels(sources);
    channel->Post([box, sources, labels = std::move(labels)] {
      box->lookupStarted_.invalidate();
      // The volumes changed while the labels were looked up: those of the new ones next.
      if (sources != box->sources_) box->lookUpLabels();
      if (labels != box->labels_) {
        box->labels_ = labels;
        for (int line = 0; line < box->count(); ++line) {
          const QString text = box->textOf(line);
          if (box->itemText(line) != text) box->setItemText(line, text);
        }
      }
      emit box->labelsShown();
    });
  }).detach();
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
