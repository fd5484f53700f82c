// Change the letter case of the selected names.
#include "dialogs/changecase.h"

#include "names/newnames.h"
#include "ui_changecase.h"

namespace velloran {

Tchangecasefrm::Tchangecasefrm(QWidget* mainWindow, const FileList& files)
    : ActionDialog(mainWindow, files), ui_(std::make_unique<Ui::Tchangecasefrm>()) {
  ui_->setupUi(this);
  connect(ui_->btnok, &QPushButton::clicked, this, [this] { btnrenameClick(); });
  connect(ui_->btncancel, &QPushButton::clicked, this, [this] { close(); });
  FormCreate();
  ui_->rbuppercase->setChecked(true);
}

Tchangecasefrm::~Tchangecasefrm() = default;

bool Tchangecasefrm::upperCaseChosen() const { return ui_->rbuppercase->isChecked(); }

NewNameRule Tchangecasefrm::Rule() const { return CaseRule(upperCaseChosen()); }

}  // namespace velloran
