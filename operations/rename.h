// Rename by name and number: base name + running counter + each file's own extension.
#pragma once

#include "operations/dialogframe.h"

#include <QString>
#include <memory>

namespace Ui {
class Trenamefrm;
}

namespace velloran {

// The three values the rename dialog remembers for the whole run and across runs.
struct RenameSettings {
  QString BaseName;
  qint32 BaseNumber = 1;
  bool LeadingZeroes = false;
};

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
