// Search and replace in the selected names, ignoring case and leaving the extension alone.
#pragma once

#include "dialogs/preview.h"

#include <memory>

namespace Ui {
class Treplacefrm;
}

namespace velloran {

class Treplacefrm : public PreviewDialog {
  Q_OBJECT
 public:
  Treplacefrm(QWidget* mainWindow, const FileList& files);
  ~Treplacefrm() override;

  // Shows the selected count and empties both texts and the preview; also the "Reset" button.
  void Forminit();
  QByteArray searchText() const;
  QByteArray replacementText() const;

 private:
  NewNameRule Rule() const override;

  std::unique_ptr<Ui::Treplacefrm> ui_;
};

}  // namespace velloran
