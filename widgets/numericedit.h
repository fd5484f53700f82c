// A one-line edit for a whole number: digits and one leading sign, at most 8 characters.
#pragma once

#include <QLineEdit>

namespace velloran {

// The value a numeric edit's text spells; empty text or a sign alone is 0.
qint32 NumericValue(const QString& text);

class NumericEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit NumericEdit(QWidget* parent = nullptr);

  qint32 value() const { return NumericValue(text()); }
  void setValue(qint32 value);
  qint32 minValue() const { return minValue_; }
  qint32 maxValue() const { return maxValue_; }

 private:
  // Red below the minimum, blue above the maximum; the bounds are not enforced while typing.
  void showRange();

  qint32 minValue_ = 1;
  qint32 maxValue_ = 99999999;
};

}  // namespace velloran
