#pragma once
// The daily panel's pollen column: for each row (today and the days after it) the day's
// highest pollen level of any type at the home place, from the air-quality keeper's latest
// answer; drawn as a dot of the level's colour and its word, nothing where it is unknown.

#include "platform/canvas.h"
#include "platform/runtime.h"
#include "weather/pollen_levels.h"

#include <array>
#include <optional>

namespace sky::app {

struct Palette;

inline constexpr int kPollenRows = 5;
inline constexpr const char* kPollenLabel = "POLLEN";

// Row i: today plus i days in the place's own time; absent where the answer says nothing
// (beyond its days, outside Europe, before any answer).
std::array<std::optional<weather::PollenLevel>, kPollenRows> daily_pollen_levels(Runtime& rt);

// green, yellow, amber, red as the gauges grade; none in the divider's grey.
Color pollen_level_color(const Palette& pal, weather::PollenLevel level);

// The label at (left, top + 180) and the dot and word under it, as the other columns.
void draw_pollen_cell(Canvas& canvas, const Palette& pal, double left, double row_top, weather::PollenLevel level,
                      const TextStyle& label, const TextStyle& value);

} // namespace sky::app
