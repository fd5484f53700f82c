// Colours that stay legible on any palette: the contrast of two colours as the accessibility
// guidelines measure it, and a colour kept in its hue but made dark or light enough to stand
// out from a background.
#pragma once

#include <QColor>

namespace velloran {

// The guidelines' ratio of the lighter colour's relative luminance to the darker's, each plus
// 0.05: 1 for equal colours, 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b);

// ink itself where it stands out from background by at least ratio; otherwise the same hue,
// darkened on a light background or lightened on a dark one, as little as reaches the ratio
// (or as far as black or white go).
QColor Legible(const QColor& ink, const QColor& background, double ratio = 4.5);

}  // namespace velloran
