// Change the letter case of the selected names: upper or lower, no preview.
#pragma once

#include "dialogs/dialogframe.h"

#include <memory>

namespace Ui {
class Tchangecasefrm;
}

namespace velloran {

class Tchangecasefrm : public ActionDialog {
  Q_OBJECT
 public:
  Tchangecasefrm(QWidget* mainWindow, const FileList& files);
  ~Tchangecasefrm() override;

  bool upperCaseChosen() const;

 private:
  // Only the file's own name changes case: the folders above it are told apart by case here.
  NewNameRule Rule() const override;

  std::unique_ptr<Ui::Tchangecasefrm> ui_;
};

}  // namespace velloran
