// Rename by name and number: base name + running counter + each file's own extension.
#pragma once

#include "dialogs/preview.h"
#include "names/renamesettings.h"

#include <QString>
#include <memory>

namespace Ui {
class Trenamefrm;
}

namespace velloran {

class Trenamefrm : public PreviewDialog {
  Q_OBJECT
 public:
  Trenamefrm(QWidget* mainWindow, const FileList& files, RenameSettings& settings);
  ~Trenamefrm() override;

  // Shows the remembered settings and the selected count; empties the preview.
  void Forminit();

 private:
  void btnpreviewClick() override;
  void btnresetClick();
  void FormCloseQuery() override;
  NewNameRule Rule() const override;
  bool InputsPreviewable() const override;

  std::unique_ptr<Ui::Trenamefrm> ui_;
  RenameSettings& settings_;
};

}  // namespace velloran
