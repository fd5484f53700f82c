// Search and replace in the selected names.
#include "dialogs/replace.h"

#include "names/names.h"
#include "names/newnames.h"
#include "ui_replace.h"

namespace velloran {

Treplacefrm::Treplacefrm(QWidget* mainWindow, const FileList& files)
    : PreviewDialog(mainWindow, files), ui_(std::make_unique<Ui::Treplacefrm>()) {
  ui_->setupUi(this);
  // Both texts go in the same group, the search first and the replacement second.
  attachControls({ui_->lblcount,
                  ui_->lvpreview,
                  ui_->btnpreview,
                  ui_->btnrename,
                  ui_->btnclose,
                  {ui_->edsearchname, ui_->edreplacename}});
  // Reset needs no handler of its own: Forminit already clears both texts and the preview, and no
  // settings are kept between uses.
  connect(ui_->btnreset, &QPushButton::clicked, this, &Treplacefrm::Forminit);
  FormCreate();
}

Treplacefrm::~Treplacefrm() = default;

void Treplacefrm::Forminit() {
  ShowSelectedCount();
  ui_->edsearchname->clear();
  ui_->edreplacename->clear();
  ClearPreview();
}

QByteArray Treplacefrm::searchText() const { return NameBytes(ui_->edsearchname->text()); }

QByteArray Treplacefrm::replacementText() const { return NameBytes(ui_->edreplacename->text()); }

// Both texts are read and converted by NameBytes each time the rule is asked for, so a preview
// always reflects the current fields.
NewNameRule Treplacefrm::Rule() const { return ReplacingRule(searchText(), replacementText()); }

}  // namespace velloran
