#pragma once
// The home place's latest five-day forecast, kept for the whole run: what the temperature
// gauge takes today's lowest and highest temperature from, and what a forecast panel shows
// (with the time it came) until its own answer arrives, or when none does.

#include "weather/weather_records.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sky::weather {

struct KeptForecast {
    std::string place;        // full name of the place it belongs to; empty for none
    std::int64_t fetched = 0; // when the answer came, Unix seconds
    forecast_report steps;    // the answer's good steps, in its order

    // Keeps a decoded answer of `fullname` when it holds a good step; false (and the last
    // one stays) otherwise.
    bool take(const std::string& fullname, const forecast_report& answer, std::int64_t now);
    bool holds(const std::string& fullname) const { return !steps.empty() && place == fullname; }
    // The steps not yet over at `now` (a step stands for the 3 hours from its time).
    forecast_report from(std::int64_t now) const;
};

inline constexpr std::int64_t kForecastStepSeconds = 3 * 3600;

struct TemperatureRange {
    int low = 0, high = 0; // whole °C
};

// Today's lowest and highest temperature at the place, in whole degrees: the current value
// together with the forecast's steps of today's local date there. Without a forecast of
// that place, the current value twice.
TemperatureRange today_range(const KeptForecast& kept, const std::string& fullname, double current_celsius,
                             std::int64_t now);

} // namespace sky::weather
