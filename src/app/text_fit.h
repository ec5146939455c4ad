#pragma once
// Fitting a one-line text into a width: drawn a little smaller first, and cut short with
// an ellipsis beyond that, so a long place name never runs into its neighbours.

#include "platform/canvas.h"

#include <string>

namespace sky::app {

struct FittedText {
    std::string text;
    double scale = 1; // draw scale, min_scale..1
};

// width in logical px; a width of 0 or less leaves the text as it is.
FittedText fit_text(const TextMeasure& m, const std::string& text, double points, bool bold, double width,
                    double min_scale);

// The end of the text that fits the width, led by an ellipsis when its start was cut:
// a text box whose text grows keeps showing where the typing goes on.
std::string fit_tail(const TextMeasure& m, const std::string& text, double points, bool bold, double width);

} // namespace sky::app
