#pragma once
// The first line of a place card (saved places, route stops): the temperature in 36-point
// regular right-aligned at the right text edge, and the short name in 36-point bold from
// the left edge. A long name is drawn a little smaller, and cut short beyond that, rather
// than running into the temperature; it stays centred on the line's middle.

#include "platform/canvas.h"

#include <string>

namespace sky::app {

// left, right: the card's text edges; top: the line's top; all in logical px.
void draw_card_heading(Canvas& canvas, const TextMeasure& m, double left, double right, double top,
                       const std::string& name, const std::string& degrees, Color accent);

} // namespace sky::app
