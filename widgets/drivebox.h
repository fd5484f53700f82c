// The drive box of the browser: the mounted local volumes, the root first.
#pragma once

#include <QByteArray>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <functional>
#include <memory>

#include "files/mounttable.h"

namespace velloran {

class UiChannel;

// Every line comes from the mount table alone: listing the volumes never touches one, so a hung
// mount anywhere (a stopped FUSE driver, a share whose server is gone) never holds up the window.
// The volumes' labels are looked up on a thread of their own and shown when they come.
class DriveBox : public QComboBox {
  Q_OBJECT

 public:
  // A line's mount point, raw bytes (a QByteArray).
  static constexpr int MountPointRole = Qt::UserRole;
  // Where the text of the mount table comes from.
  using MountTableSource = std::function<QByteArray()>;

  explicit DriveBox(QWidget* parent = nullptr);
  ~DriveBox() override;

  // Reads the table from source from now on (the system's when not set), and refreshes.
  void setMountTableSource(MountTableSource source);

  // Selects the volume holding folder, without emitting driveChosen.
  void setCurrentFolder(const QByteArray& folder);
  // The mount points listed, in list order.
  const QList<QByteArray>& MountPoints() const { return mountPoints_; }

  // Reads the mount table again (once: every line comes from that one reading), keeping the
  // chosen volume when it is still there, and asks for the labels anew.
  void refreshVolumes();

  void showPopup() override;

 signals:
  // The user chose this volume.
  void driveChosen(const QByteArray& mountPoint);
  // The labels asked for by a refresh came back and are shown.
  void labelsShown();

 private:
  // A line's text: the volume's label with its mount point, or the mount point alone.
  QString textOf(int line) const;
  void lookUpLabels();

  MountTableSource source_;
  QList<QByteArray> mountPoints_;
  // What each line's volume was mounted from, in list order.
  QList<QByteArray> sources_;
  // The labels of the last lookup that came back, by source.
  QHash<QByteArray, QString> labels_;
  std::shared_ptr<UiChannel> channel_;
  // Set while a lookup is out; one that has not come back in time is no longer waited for.
  QElapsedTimer lookupStarted_;
};

}  // namespace velloran
