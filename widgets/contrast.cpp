// Colours that stay legible on any palette.
#include "widgets/contrast.h"

#include <cmath>

namespace velloran {

namespace {

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double first = RelativeLuminance(a);
  const double second = RelativeLuminance(b);
  return (qMax(first, second) + 0.05) / (qMin(first, second) + 0.05);
}

QColor Legible(const QColor& ink, const QColor& background, double ratio) {
  if (ContrastRatio(ink, background) >= ratio) return ink;
  const QColor hsl = ink.toHsl();
  const double hue = hsl.hslHueF();
  const double saturation = hsl.hslSaturationF();
  const double start = hsl.lightnessF();
  // Away from the background: toward black when black stands out more from it, else white.
  const bool darken = ContrastRatio(Qt::black, background) >= ContrastRatio(Qt::white, background);
  const double end = darken ? 0.0 : 1.0;
  const auto at = [&](double lightness) {
    return QColor::fromHslF(hue < 0 ? 0 : hue, saturation, lightness).toRgb();
  };
  if (ContrastRatio(at(end), background) < ratio) return at(end);
  // The least change that reaches the ratio: contrast grows steadily toward the end.
  double reached = end;
  double missed = start;
  for (int step = 0; step < 20; ++step) {
    const double middle = (reached + missed) / 2;
    (ContrastRatio(at(middle), background) >= ratio ? reached : missed) = middle;
  }
  // Rounded to whole channel values the colour may fall just short: one more step each time.
  const double step = darken ? -1.0 / 255 : 1.0 / 255;
  while (ContrastRatio(at(reached), background) < ratio) reached = qBound(0.0, reached + step, 1.0);
  return at(reached);
}

}  // namespace velloran
