#pragma once
// The home place's latest five-day forecast in the save file, so that a start without
// network still has it for the forecast panels (shown with its time) and for today's range
// on the temperature gauge. A section of its own, which older readers never look at and
// Delete all data leaves in place, like the pressure history:
//
//   [Home Forecast]
//   Place="<full name>"          the place the forecast belongs to
//   Time=<time>                  when the answer came, Unix seconds
//   Step N="<time> <offset> <K> <hPa> <%> <m/s> <%> <rain> <snow> <thunder> <drizzle> <mist>"
//                                N = 0, 1, ...: the step's Unix seconds, its place's offset
//                                from UTC in seconds, temperature in kelvin, pressure,
//                                humidity, wind speed, cloud cover and the five intensities,
//                                each number in its shortest exact form
//
// A line a reader can't take (not twelve numbers, a value no atmosphere has) is dropped
// and the rest kept; a forecast from the future, or without a place, reads as none.

#include "weather/kept_forecast.h"

#include <cstdint>
#include <string>

namespace sky::app {
struct AppState;
}

namespace sky::storage {

inline constexpr const char* kKeptForecastSection = "Home Forecast";
// Step lines read, at most: five days of three-hour steps and some to spare.
inline constexpr int kKeptForecastStepsRead = 48;

// As of `now` (Unix seconds); nothing from a save file that could not be read at start.
weather::KeptForecast kept_forecast_load(const std::string& data_dir, const app::AppState& s, std::int64_t now);
// False when the file could not be stored; a save file that could not be read at start is
// left as it is (true).
bool kept_forecast_save(const std::string& data_dir, const app::AppState& s, const weather::KeptForecast& f);

} // namespace sky::storage
