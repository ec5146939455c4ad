#pragma once
// Fitting a one-line text into a width: drawn a little smaller first, and cut short with
// an ellipsis beyond that, so a long place name never runs into its neighbours.

#include "platform/canvas.h"

#include <string>
#include <vector>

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

// The largest draw scale, at most 1, at which one line fits a width and a height (each
// ignored when 0 or less): a text that may grow only as far as its place allows.
double fit_scale(const TextMeasure& m, const std::string& text, double points, bool bold, double width,
                 double height);

// A wrapped text fitted to a box: the draw scale (min_scale..1) and the wrap width to draw
// it with (the box's width before scaling), so that it fits the height where it can.
struct FittedBlock {
    double scale = 1;
    double wrap_width = 0;
};
FittedBlock fit_block(const TextMeasure& m, const std::string& text, double points, bool bold, double width,
                      double height, double min_scale);

// A text broken into the lines a wrapped drawing of it would show, at words (or anywhere
// within a word wider than the width): for drawing a few of them, as a scrolled text does.
std::vector<std::string> wrapped_lines(const TextMeasure& m, const std::string& text, double points, bool bold,
                                       double width);

} // namespace sky::app
