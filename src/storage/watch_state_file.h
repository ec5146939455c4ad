#pragma once
// The background watcher's own file in the data folder, "watch.ini": the watcher never
// writes the save file (the app may be writing it), so what it keeps between its hourly
// runs lives here, and the app merges its samples into the pressure history.
//
//   [Watch]
//   Place="<full name>"             the home place the samples and the forecast belong to
//   Sample N="<time> <hPa>"         current-weather pressure, as in "Pressure History"
//   Current Time=<time>             when it last asked for the current weather, Unix s
//   Forecast Time / Offset / N      the latest forecast, as in "Pressure History"
//   Warned Time=<time>              the last warning: when it was told,
//   Warned Fall=<hPa>               the fall it named and
//   Warned Low=<time>               the time of the low it named
//   Failures=<n>                    failed asks in a row, and
//   Retry At=<time>                 no ask before then (the back-off)
//
// Written whole (0600) or not at all; a file that is no plain file or cannot be read is
// read as empty and never written over.

#include "weather/pressure_series.h"
#include "weather/pressure_trend.h"
#include "weather/pressure_warning.h"

#include <cstdint>
#include <string>

namespace sky::storage {

inline constexpr const char* kWatchFileName = "watch.ini";
inline constexpr const char* kWatchSection = "Watch";

struct WatchState {
    std::string place;
    weather::PressureSeries samples;
    std::int64_t current_asked = 0;
    weather::PressureForecast forecast;
    weather::PressureWarning warned;
    int failures = 0;
    std::int64_t retry_at = 0;
};

std::string watch_state_path(const std::string& data_dir);

// As of `now` (Unix seconds): samples cleaned as the history's are. A missing file gives
// an empty state; `readable` (when given) is false for a file there that cannot be read.
WatchState watch_state_load(const std::string& data_dir, std::int64_t now, bool* readable = nullptr);
// False when it could not be stored; the old file then stays as it was.
bool watch_state_save(const std::string& data_dir, const WatchState& w);

} // namespace sky::storage
