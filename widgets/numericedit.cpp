// A one-line edit for a whole number.
#include "widgets/numericedit.h"

#include <QValidator>

namespace velloran {

namespace {

// Digits, with one sign in front, at most 8 characters: anything else typed or pasted is refused.
class NumberValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    if (input.size() > 8) return Invalid;
    for (qsizetype i = 0; i < input.size(); ++i) {
      const QChar c = input[i];
      const bool sign = i == 0 && (c == QLatin1Char('+') || c == QLatin1Char('-'));
      if (!sign && (c < QLatin1Char('0') || c > QLatin1Char('9'))) return Invalid;
    }
    return Acceptable;
  }
};

}  // namespace

qint32 NumericValue(const QString& text) {
  bool ok = false;
  const qint32 value = text.toInt(&ok);
  return ok ? value : 0;
}

NumericEdit::NumericEdit(QWidget* parent) : QLineEdit(parent) {
  // At most 8 characters as typed or pasted; a value set from the settings may be longer and
  // is shown whole rather than cut.
  setValidator(new NumberValidator(this));
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  connect(this, &QLineEdit::textChanged, this, &NumericEdit::showRange);
  showRange();
}

void NumericEdit::setValue(qint32 value) { setText(QString::number(value)); }

void NumericEdit::showRange() {
  const qint32 current = value();
  QPalette colours = palette();
  QColor ink = QPalette().color(QPalette::Text);
  if (current < minValue_)
    ink = Qt::red;
  else if (current > maxValue_)
    ink = Qt::blue;
  colours.setColor(QPalette::Text, ink);
  setPalette(colours);
}

}  // namespace velloran
