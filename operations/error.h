// The window that lists the files whose new extension was already taken.
#pragma once

#include "operations/dialogframe.h"

#include <QStringList>
#include <memory>

class QStringListModel;

namespace Ui {
class Terrorfrm;
}

namespace velloran {

class Terrorfrm : public DialogFrame {
  Q_OBJECT
 public:
  explicit Terrorfrm(QWidget* mainWindow);
  ~Terrorfrm() override;

  // Takes a copy of the lines, one per skipped file.
  void FormInit(const QStringList& conflicts);

 private:
  std::unique_ptr<Ui::Terrorfrm> ui_;
  QStringListModel* lines_;
};

}  // namespace velloran
