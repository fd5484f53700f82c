// Change the extension of the selected files.
#include "dialogs/renameextension.h"

#include "names/names.h"
#include "names/newnames.h"
#include "ui_renameextension.h"

namespace velloran {

// The extension is the only input, so it alone goes in the last group.
Trenameextensionfrm::Trenameextensionfrm(QWidget* mainWindow, const FileList& files)
    : PreviewDialog(mainWindow, files), ui_(std::make_unique<Ui::Trenameextensionfrm>()) {
  ui_->setupUi(this);
  attachControls({ui_->lblcount,
                  ui_->lvpreview,
                  ui_->btnpreview,
                  ui_->btnrename,
                  ui_->btnclose,
                  {ui_->edname}});
  FormCreate();
}

Trenameextensionfrm::~Trenameextensionfrm() = default;

void Trenameextensionfrm::Forminit() {
  ShowSelectedCount();
  // Unlike the numbering dialog, nothing is remembered here: each Forminit starts from an empty
  // extension.
  ui_->edname->clear();
  ClearPreview();
}

QByteArray Trenameextensionfrm::extension() const { return NameBytes(ui_->edname->text()); }

// The rule is built anew on each call from whatever the field holds then, converted by NameBytes.
NewNameRule Trenameextensionfrm::Rule() const { return ExtensionRule(extension()); }

}  // namespace velloran
