#pragma once
// Fitting one line of text into a width: drawn a little smaller first, and cut short with
// an ellipsis beyond that, so a long place name never runs into its neighbours.

#include "platform/canvas.h"

#include <string>

namespace sky::app {

struct FittedText {
    std::string text;
    double scale = 1; // to draw it with (TextStyle::scale)
};

// The text cut at a UTF-8 character boundary so that it and an ellipsis fit the width (px).
std::string elided(const TextMeasure& m, std::string text, double points, bool bold, double width);

// The text as it fits `room` px: whole at full size when it fits, else scaled down to
// min_scale at most and cut short beyond that. A room of 0 or less leaves it as it is.
FittedText fit_text(const TextMeasure& m, const std::string& text, double points, bool bold, double room,
                    double min_scale);

} // namespace sky::app
