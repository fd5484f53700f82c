// The drive box of the browser: the mounted local volumes, the root first.
#pragma once

#include <QByteArray>
#include <QComboBox>
#include <QList>

#include "files/mounttable.h"

namespace velloran {

class DriveBox : public QComboBox {
  Q_OBJECT

 public:
  // A line's mount point, raw bytes (a QByteArray).
  static constexpr int MountPointRole = Qt::UserRole;

  explicit DriveBox(QWidget* parent = nullptr);

  // Selects the volume holding folder, without emitting driveChosen.
  void setCurrentFolder(const QByteArray& folder);
  // The mount points listed, in list order.
  const QList<QByteArray>& MountPoints() const { return mountPoints_; }

  // Reads the mounted volumes again, keeping the chosen one when it is still there.
  void refreshVolumes();

  void showPopup() override;

 signals:
  // The user chose this volume.
  void driveChosen(const QByteArray& mountPoint);

 private:
  QList<QByteArray> mountPoints_;
};

}  // namespace velloran
