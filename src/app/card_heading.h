#pragma once
// The first line of a place card (saved places, route stops): the temperature in 36-point
// regular right-aligned at the right text edge, and the short name in 36-point bold from
// the left edge. A long name is drawn a little smaller, and cut short beyond that, rather
// than running into the temperature; it stays centred on the line's middle.

#include "platform/canvas.h"

#include <string>

namespace sky::app {

// left, right: the card's text edges; top: the line's top; all in logical px. At a larger
// text size the line keeps its normal size (it is large already, and the advice under it
// needs the room): normal is the metrics of the normal size, text_scale the runtime's.
void draw_card_heading(Canvas& canvas, const TextMeasure& normal, double text_scale, double left, double right,
                       double top, const std::string& name, const std::string& degrees, Color accent);

// The advice under the heading, wrapped to width from left, 120 below the card's top:
// grown with the text size as far as the room down to bottom allows (the card's face keeps
// its size), never below its normal size. m: the metrics at the text size.
void draw_card_advice(Canvas& canvas, const TextMeasure& m, double text_scale, double left, double card_top,
                      double bottom, double width, const std::string& text, TextStyle style);

} // namespace sky::app
