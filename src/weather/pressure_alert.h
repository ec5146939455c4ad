#pragma once
// The day card's warning of a pressure fall: past (the last 24 hours) or coming (the
// forecast's next 24 hours), whichever falls more, once it reaches the chosen threshold.

#include "weather/pressure_trend.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sky::weather {

// The setting's value: "3", "5" or "8" hPa of fall in 24 hours; "off" (or anything else)
// gives none.
std::optional<double> pressure_alert_threshold(const std::string& setting);

// "Pressure falling fast: −6 hPa in 24 h", "Pressure will fall 7 hPa by 18:00 tomorrow",
// or "" when neither fall reaches the threshold (or there is none). Falls are shown to the
// nearest whole hPa; times in the forecast city's local time, "today" or "tomorrow" from
// `now` (Unix seconds).
std::string pressure_alert_line(std::optional<double> past_24h, const std::optional<PressureOutlook>& coming,
                                std::optional<double> threshold, std::int64_t utc_offset, std::int64_t now);

// The coming fall's own words, "Pressure will fall 7 hPa by 18:00 tomorrow", whatever its
// size: the day card's line and the desktop warning while the app is closed.
std::string pressure_fall_line(const PressureOutlook& coming, std::int64_t utc_offset, std::int64_t now);

} // namespace sky::weather
