#include "weather/kept_forecast.h"

#include "weather/weather_text.h"

#include <algorithm>

namespace sky::weather {

namespace {

std::int64_t day_of(std::int64_t local_seconds)
{
    const std::int64_t d = 86400;
    return local_seconds >= 0 ? local_seconds / d : -((-local_seconds + d - 1) / d);
}

} // namespace

bool KeptForecast::take(const std::string& fullname, const forecast_report& answer, std::int64_t now)
{
    forecast_report good;
    for (const weather_report& s : answer)
        if (s.ok()) good.push_back(s);
    if (good.empty()) return false;
    place = fullname;
    fetched = now;
    steps = std::move(good);
    return true;
}

forecast_report KeptForecast::from(std::int64_t now) const
{
    forecast_report out;
    for (const weather_report& s : steps)
        if (!s.time || *s.time + kForecastStepSeconds > now) out.push_back(s);
    return out;
}

TemperatureRange today_range(const KeptForecast& kept, const std::string& fullname, double current_celsius,
                             std::int64_t now)
{
    const int current = whole_number(current_celsius);
    TemperatureRange r{current, current};
    if (!kept.holds(fullname)) return r;
    for (const weather_report& s : kept.steps) {
        if (!s.time || !s.time_local || !s.temp) continue;
        const std::int64_t offset = *s.time_local - *s.time; // the place's offset from UTC
        if (day_of(*s.time_local) != day_of(now + offset)) continue;
        const int t = whole_number(*s.temp - kelvin_offset);
        r.low = std::min(r.low, t);
        r.high = std::max(r.high, t);
    }
    return r;
}

} // namespace sky::weather
