// The report window.
#include "dialogs/error.h"

#include "ui_error.h"
#include "widgets/linedelegate.h"

#include <QStringListModel>

namespace velloran {

namespace {

constexpr int kLineHeight = 15;

}  // namespace

Terrorfrm::Terrorfrm(QWidget* mainWindow)
    : DialogFrame(mainWindow), ui_(std::make_unique<Ui::Terrorfrm>()),
      lines_(new QStringListModel(this)) {
  ui_->setupUi(this);
  ui_->ListBox1->setModel(lines_);
  ui_->ListBox1->setUniformItemSizes(true);
  ui_->ListBox1->setItemDelegate(new LineDelegate(kLineHeight, 0, ui_->ListBox1));
  connect(ui_->btnclose, &QPushButton::clicked, this, &QDialog::close);
  FormCreate(true);
}

Terrorfrm::~Terrorfrm() = default;

void Terrorfrm::FormInit(const QStringList& conflicts) { lines_->setStringList(conflicts); }

void Terrorfrm::FormInit(const QString& caption, const QStringList& lines) {
  setWindowTitle(caption);
  FormInit(lines);
}

}  // namespace velloran
