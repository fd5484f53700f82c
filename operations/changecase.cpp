// Change the letter case of the selected names.
#include "operations/changecase.h"

#include "ui_changecase.h"

namespace velloran {

Tchangecasefrm::Tchangecasefrm(QWidget* mainWindow)
    : ActionDialog(mainWindow), ui_(std::make_unique<Ui::Tchangecasefrm>()) {
  ui_->setupUi(this);
  // The OK button goes through btnrenameClick, which confirms and then closes; Cancel only closes,
  // so Confirmed() stays false.
  connect(ui_->btnok, &QPushButton::clicked, this, [this] { btnrenameClick(); });
  connect(ui_->btncancel, &QPushButton::clicked, this, [this] { close(); });
  FormCreate();
  // Every new dialog starts on upper case, so upperCaseChosen() is true until the other choice is
  // picked.
  ui_->rbuppercase->setChecked(true);
}

Tchangecasefrm::~Tchangecasefrm() = default;

bool Tchangecasefrm::upperCaseChosen() const { return ui_->rbuppercase->isChecked(); }

}  // namespace velloran
