#include "weather/forecast_schedule.h"

#include <algorithm>

namespace sky::weather {

bool forecast_still_fresh(std::int64_t last, std::int64_t now) { return last <= now && now - last < kForecastEverySeconds; }

bool home_forecast_due(const std::string& home, const ForecastAsk& last_ask, const std::string& kept_place,
                       std::int64_t kept_fetched, std::int64_t now)
{
    if (home != last_ask.place) return true;
    std::int64_t last = last_ask.at;
    if (kept_place == home) last = std::max(last, kept_fetched);
    return !forecast_still_fresh(last, now);
}

} // namespace sky::weather
