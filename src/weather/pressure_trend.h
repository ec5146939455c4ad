#pragma once
// How the pressure moves: the change over the last 3 or 24 hours from a place's series, and
// the fall the latest five-day forecast expects over the next 24 hours. A change nothing
// supports is unknown, never guessed.

#include "weather/pressure_series.h"
#include "weather/weather_records.h"

#include <cstdint>
#include <optional>

namespace sky::weather {

inline constexpr std::int64_t kTrendShortSeconds = 3 * 3600;
inline constexpr std::int64_t kTrendDaySeconds = 24 * 3600;
// How far a sample may lie from the moment it stands for.
inline constexpr std::int64_t kTrendToleranceSeconds = 90 * 60;

// The pressure now (the latest sample not later than now, at most 90 minutes old) less the
// sample nearest `span` seconds before now (within 90 minutes of that moment, and older
// than the latest), in hPa; nothing when either is missing. Samples later than now are
// left out.
std::optional<double> pressure_change(const PressureSeries& series, std::int64_t now, std::int64_t span);

// A forecast's pressure steps, oldest first, with the city's offset from UTC for showing
// their times.
struct PressureForecast {
    PressureSeries steps;        // Unix seconds, hPa
    std::int64_t fetched = 0;    // when the answer came, Unix seconds; 0 for none
    std::int64_t utc_offset = 0; // seconds east of UTC
};

// The steps of a decoded forecast answer that carry a time and a pressure, up to 30 hours
// after it came (what the outlook of the next 24 hours needs while it is fresh).
PressureForecast pressure_forecast_from(const forecast_report& steps, std::int64_t fetched);

// The change to the lowest step of the next 24 hours from the forecast's own pressure now
// (between the two steps around now, or the first step when it lies less than 3 hours
// ahead), with that step's time; nothing when the forecast does not cover now or has no
// step in the next 24 hours.
struct PressureOutlook {
    double change = 0;   // hPa; negative for a fall
    std::int64_t at = 0; // Unix seconds of the lowest step
};
std::optional<PressureOutlook> pressure_outlook(const PressureForecast& forecast, std::int64_t now);

// The arrow beside the pressure gauge's grade, from the change over the last 3 hours.
enum class PressureArrow { none, rising, steady, falling, falling_fast };
inline constexpr double kArrowMoveHpa = 1, kArrowFastHpa = 3;
PressureArrow pressure_arrow(std::optional<double> change_3h);

} // namespace sky::weather
