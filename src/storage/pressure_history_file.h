#pragma once
// The home place's pressure history in the save file, in two sections of their own that
// older readers of the file never look at and Delete all data leaves in place:
//
//   [Pressure History]            the weather service's sea-level pressure
//   Place="<full name>"           the place the samples and the forecast belong to
//   Sample N="<time> <hPa>"       N = 0, 1, ...: Unix seconds, one space, hPa in its
//                                 shortest exact form ("1712345678 1013.25"), oldest first,
//                                 at most one an hour, 7 days back from the newest
//   Forecast Time=<time>          when the latest five-day forecast answer came, Unix s
//   Forecast Offset=<seconds>     that place's offset from UTC, for showing times
//   Forecast N="<time> <hPa>"     that forecast's steps of the next 30 hours or so
//
//   [Barometer History]           the device's own barometer, never mixed with the above
//   Sample N="<time> <hPa>"
//
// A line a reader can't take (not two numbers, older than 7 days before the newest, no
// pressure) is dropped on reading and the rest kept; a save writes the sections anew. A
// sample later than now is kept (the clock may have been set back), not used.

#include "weather/pressure_history.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sky {
class IniFile;
}
namespace sky::app {
struct AppState;
}

namespace sky::storage {

inline constexpr const char* kPressureHistorySection = "Pressure History";
inline constexpr const char* kBarometerHistorySection = "Barometer History";
// Sample and forecast lines read, at most: 7 days of hours and some to spare.
inline constexpr int kHistoryLinesRead = 200;

// Both sections, as of `now` (Unix seconds); nothing from a save file that could not be
// read at start.
weather::PressureHistory pressure_history_load(const std::string& data_dir, const app::AppState& s, std::int64_t now);
// The service's section, or the barometer's; false when the file could not be stored. A
// save file that could not be read at start is left as it is (true).
bool pressure_history_save(const std::string& data_dir, const app::AppState& s, const weather::PressureHistory& h);
bool barometer_history_save(const std::string& data_dir, const app::AppState& s,
                            const weather::PressureSeries& series);

// The lines above in any INI file's section (the watcher's file has them too): "<stem> N"
// samples as they stand (not yet cleaned), and the forecast's three keys and lines.
std::vector<weather::PressureSample> pressure_lines_read(const IniFile& ini, const std::string& section,
                                                         const char* stem);
void pressure_lines_write(IniFile& ini, const std::string& section, const char* stem,
                          const weather::PressureSeries& series);
// Nothing (fetched 0) without a forecast time, or one later than `now`.
weather::PressureForecast pressure_forecast_read(const IniFile& ini, const std::string& section, std::int64_t now);
void pressure_forecast_write(IniFile& ini, const std::string& section, const weather::PressureForecast& f);

} // namespace sky::storage
