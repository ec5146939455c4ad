#include "screens/forecast/forecast_pollen.h"

#include "app/air_quality_keeper.h"
#include "app/core/app_context.h"
#include "weather/pollen_outlook.h"

namespace sky::app {

namespace {

constexpr double kDotRadius = 9;  // px
constexpr double kDotGap = 10;    // px between the dot and the word
constexpr double kValueTop = 210; // px below the row's top, as the other values

} // namespace

std::array<std::optional<weather::PollenLevel>, kPollenRows> daily_pollen_levels(Runtime& rt)
{
    std::array<std::optional<weather::PollenLevel>, kPollenRows> out;
    const AppState& s = app_of(rt).state;
    if (s.location_home < 0 || s.location_home >= kLocationSlots) return out;
    const AirQualityKeeper* keeper = rt.first<AirQualityKeeper>();
    const weather::AirQualityReport* r =
        keeper ? keeper->report_for(s.location_table[s.location_home].location_name) : nullptr;
    if (!r) return out;
    const std::int64_t now = rt.clock().unix_now();
    const std::int64_t today = weather::local_day_of(now, r->utc_offset);
    for (const weather::PollenDay& d : weather::pollen_days(*r, now)) {
        const std::int64_t i = d.local_day - today;
        if (i >= 0 && i < kPollenRows) out[static_cast<std::size_t>(i)] = d.highest;
    }
    return out;
}

Color pollen_level_color(const Palette& pal, weather::PollenLevel level)
{
    switch (level) {
    case weather::PollenLevel::low:
        return pal.col_green_mild;
    case weather::PollenLevel::moderate:
        return pal.col_yellow_moderate;
    case weather::PollenLevel::high:
        return pal.col_amber_severe;
    case weather::PollenLevel::very_high:
        return pal.col_red_severe;
    default:
        return pal.col_divider;
    }
}

void draw_pollen_cell(Canvas& canvas, const Palette& pal, double left, double row_top, weather::PollenLevel level,
                      const TextStyle& label, const TextStyle& value)
{
    canvas.text(left, row_top + 180, kPollenLabel, label);
    const double cy = row_top + kValueTop + value.points * 0.72; // level with the word's middle
    canvas.circle(left + kDotRadius, cy, kDotRadius, pollen_level_color(pal, level));
    canvas.text(left + 2 * kDotRadius + kDotGap, row_top + kValueTop, weather::pollen_level_word(level), value);
}

} // namespace sky::app
