#pragma once
// Text that can be read on a coloured fill: the contrast ratio between two colours as the
// web's accessibility guidelines define it, and a text colour that reaches a ratio on a fill.

#include "platform/types.h"

namespace sky::app {

// Small text needs at least this much to be read by people with low vision.
constexpr double kReadableContrast = 4.5;

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double relative_luminance(Color c);

// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double contrast_ratio(Color a, Color b);

// The wanted text colour when it reads on the fill; else a darker shade of the fill's own
// hue that does (with a little to spare for the anti-aliased edges of the glyphs), so a
// label on a green disc stays green, only deeper.
Color readable_on(Color fill, Color wanted);

} // namespace sky::app
