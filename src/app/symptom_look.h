#pragma once
// What the tracker's widgets and the insight share: each slot's colour, the titles that need
// no level, and a slot title fitted into the room a widget has for it.

#include "model/app_state.h"
#include "platform/canvas.h"

#include <string>

namespace sky::app {

// The line colour of slot k (0..4) in the graph; the chips' artwork follows it.
Color symptom_slot_color(const Palette& pal, int k);

// A title that fits `width` px: drawn down to three quarters of its size, and cut short with
// an ellipsis beyond that. Sets `style.scale`; returns the text to draw.
std::string symptom_fitted_text(const TextMeasure& m, const std::string& text, double width, TextStyle& style);

// The two titles that need no level before Continue: an empty slot and the fifth default.
bool symptom_title_needs_no_level(const std::string& title);

} // namespace sky::app
