// Change the extension of the selected files.
#pragma once

#include "dialogs/preview.h"

#include <memory>

namespace Ui {
class Trenameextensionfrm;
}

namespace velloran {

class Trenameextensionfrm : public PreviewDialog {
  Q_OBJECT
 public:
  Trenameextensionfrm(QWidget* mainWindow, const FileList& files);
  ~Trenameextensionfrm() override;

  // Shows the selected count and empties the extension and the preview.
  void Forminit();
  // The new extension exactly as typed: nothing adds a dot.
  QByteArray extension() const;

 private:
  NewNameRule Rule() const override;

  std::unique_ptr<Ui::Trenameextensionfrm> ui_;
};

}  // namespace velloran
