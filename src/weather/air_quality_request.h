#pragma once
// The address of the air-quality request for a place: its coordinates, the seven series
// asked for now and hour by hour, Unix times, the place's own time zone, four days.

#include <string>
#include <string_view>

namespace sky::weather {

// base: scheme and host (open_meteo_air_base_url); "" when either the base is empty or
// the city id leads to no place of the built-in catalogue: nothing is then sent.
std::string air_quality_url(std::string_view base, std::string_view geoid);

// Good answers are reused for 55 minutes: a little under the hour between the home
// screen's asks, so that each of those reaches the service and gets its newest run, and
// nothing asks more often than that.
inline constexpr int kAirQualityKeepSeconds = 55 * 60;

} // namespace sky::weather
