#pragma once
// How often the home place's five-day forecast is asked for: once every 3 hours, the app
// and the background watcher alike. Pure: times in Unix seconds, no clock read here.

#include <cstdint>
#include <string>

namespace sky::weather {

inline constexpr std::int64_t kForecastEverySeconds = 3 * 3600;

// A forecast asked for or fetched at `last` still stands at `now`: less than 3 hours old,
// and not from later than now (a clock set back asks anew).
bool forecast_still_fresh(std::int64_t last, std::int64_t now);

// The last ask for the home place's forecast.
struct ForecastAsk {
    std::string place;    // the home place it asked for; "" before the first
    std::int64_t at = 0;  // when
};

// Whether to ask for the forecast of `home` now. Counted from the last ask for that place
// or the last forecast kept for it (`kept_place`, fetched at `kept_fetched`: a forecast
// panel's answer counts too); a new home place is asked for at once.
bool home_forecast_due(const std::string& home, const ForecastAsk& last_ask, const std::string& kept_place,
                       std::int64_t kept_fetched, std::int64_t now);

} // namespace sky::weather
