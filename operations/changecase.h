// Change the letter case of the selected names: upper or lower, no preview.
#pragma once

#include "operations/dialogframe.h"

#include <memory>

namespace Ui {
class Tchangecasefrm;
}

namespace velloran {

class Tchangecasefrm : public ActionDialog {
  Q_OBJECT
 public:
  explicit Tchangecasefrm(QWidget* mainWindow);
  ~Tchangecasefrm() override;

  bool upperCaseChosen() const;

 private:
  std::unique_ptr<Ui::Tchangecasefrm> ui_;
};

}  // namespace velloran
