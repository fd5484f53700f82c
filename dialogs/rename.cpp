// Rename by name and number.
#include "dialogs/rename.h"

#include "names/names.h"
#include "names/newnames.h"
#include "ui_rename.h"
#include "widgets/messages.h"

namespace velloran {

// The settings are held by reference, so the caller's RenameSettings must outlive this dialog;
// FormCloseQuery writes the inputs back into it, and Forminit reads them from it.
Trenamefrm::Trenamefrm(QWidget* mainWindow, const FileList& files, RenameSettings& settings)
    : PreviewDialog(mainWindow, files), ui_(std::make_unique<Ui::Trenamefrm>()),
      settings_(settings) {
  ui_->setupUi(this);
  // Only the base name goes in the last group of inputs; the number field and the leading-zeroes
  // box are followed separately with FollowInput below.
  attachControls({ui_->lblcount,
                  ui_->lvpreview,
                  ui_->btnpreview,
                  ui_->btnrename,
                  ui_->btnclose,
                  {ui_->edname}});
  connect(ui_->btnreset, &QPushButton::clicked, this, &Trenamefrm::btnresetClick);
  FollowInput(ui_->ednumber);
  FollowInput(ui_->ckleading);
  FormCreate();
}

Trenamefrm::~Trenamefrm() = default;

void Trenamefrm::Forminit() {
  ShowSelectedCount();
  ui_->ednumber->setValue(settings_.BaseNumber);
  ui_->edname->setText(settings_.BaseName);
  ui_->ckleading->setChecked(settings_.LeadingZeroes);
  ClearPreview();
}

void Trenamefrm::btnpreviewClick() {
  if (InputsPreviewable()) {
    DoPreview();
    return;
  }
  // The warning takes its range from the number field's own minimum and maximum, so it always
  // matches what InputsPreviewable checks; no preview is made in this case.
  const NumericEdit& number = *ui_->ednumber;
  MessageDlg(
      this, BoxKind::Warning,
      tr("Please enter a number between %1 and %2").arg(number.minValue()).arg(number.maxValue()),
      BoxButtons::Ok);
}

void Trenamefrm::btnresetClick() {
  // Reset overwrites the caller's remembered settings with the defaults at once, then shows them;
  // the old values are gone even if the dialog is later closed without renaming.
  settings_ = RenameSettings{};
  Forminit();
}

void Trenamefrm::FormCloseQuery() {
  // Saved on close so that the next Forminit shows what was last typed.
  settings_.BaseNumber = ui_->ednumber->value();
  settings_.BaseName = ui_->edname->text();
  settings_.LeadingZeroes = ui_->ckleading->isChecked();
}

NewNameRule Trenamefrm::Rule() const {
  // Counted in 64 bits: a start near the top of the 32-bit range keeps counting upward.
  return NumberingRule(NameBytes(ui_->edname->text()), ui_->ednumber->value(),
                       ui_->ckleading->isChecked());
}

bool Trenamefrm::InputsPreviewable() const {
  const NumericEdit& number = *ui_->ednumber;
  return number.value() >= number.minValue() && number.value() <= number.maxValue();
}

}  // namespace velloran
