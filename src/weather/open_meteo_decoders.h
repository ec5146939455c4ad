#pragma once
// Decoders of the keyless weather service's answers (Open-Meteo's forecast API, asked
// with timeformat=unixtime and wind in m/s): pure functions of the body, into the same
// records as the keyed service's, so everything downstream works unchanged. Temperature
// becomes kelvin (°C + 273.15); pressure is the sea-level one (hPa), humidity and cloud
// cover per cent, wind m/s and degrees; the WMO weather code becomes the condition code
// (wmo_weather_codes.h) and its intensities.
//
// A null is a missing value, never 0. A current weather (or a forecast step) is good only
// with temperature, sea-level pressure and humidity all present; without one it has
// status 0 (failed), as a keyed answer without "main". Other nulls leave their member
// absent. Values outside the plausibility bounds of weather_decoders.h fail the answer
// (the whole forecast, for one step) with one debug line naming the member; a body that
// is no JSON object logs one "json parsing failed" line and gives the empty result.

#include "weather/weather_records.h"

#include <cstdint>
#include <string_view>

namespace sky::weather {

// An answer to "&current=temperature_2m,...": its "current" object. An error answer
// ({"error":true,"reason":...}) has status 0.
weather_report open_meteo_current_decode(std::string_view body);

// An answer to "&hourly=...&forecast_days=6", in the keyed forecast's three-hour steps:
// every third hour from the first three-hour mark in UTC (00, 03, 06 ... UTC) after
// now_unix, at most kOpenMeteoForecastSteps of them. Steps carry time (UTC), time_local
// (time + utc_offset_seconds) and time_string ("YYYY-MM-DD HH:MM:SS", UTC). Empty without
// an "hourly" object holding a "time" array. A series shorter than "time" leaves its
// member absent in the steps it lacks.
forecast_report open_meteo_forecast_decode(std::string_view body, std::int64_t now_unix);

inline constexpr int kOpenMeteoForecastSteps = 40;
inline constexpr std::int64_t kForecastStepSeconds = 3 * 3600;

} // namespace sky::weather
