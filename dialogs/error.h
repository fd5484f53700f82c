// The report window: the files a batch left as they were, one whole line each (for the
// extension action, the files whose new extension was already taken), which the user can select
// and copy.
#pragma once

#include "dialogs/dialogframe.h"

#include <QStringList>
#include <memory>

class QStringListModel;

namespace Ui {
class Terrorfrm;
}

namespace velloran {

class Terrorfrm : public DialogFrame {
  Q_OBJECT
 public:
  explicit Terrorfrm(QWidget* mainWindow);
  ~Terrorfrm() override;

  // Takes a copy of the lines, one per skipped file.
  void FormInit(const QStringList& conflicts);
  // Captions the window as the style of report asks and takes its lines.
  void FormInit(const QString& caption, const QStringList& lines);
  // The selected lines in the list's order, one per line of text: what Ctrl+C copies.
  QString SelectedLines() const;

 private slots:
  void CopySelectedLines();

 private:
  std::unique_ptr<Ui::Terrorfrm> ui_;
  QStringListModel* lines_;
};

}  // namespace velloran
