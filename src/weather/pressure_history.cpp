#include "weather/pressure_history.h"

namespace sky::weather {

void PressureHistory::restart(const std::string& fullname)
{
    place = fullname;
    service.clear();
    forecast = {};
}

bool PressureHistory::take_answer(const std::string& fullname, PressureSample sample, std::int64_t now)
{
    bool changed = false;
    if (fullname != place) {
        changed = !service.empty() || !forecast.steps.empty() || !place.empty();
        restart(fullname);
    }
    return pressure_series_add(service, sample, now) || changed;
}

bool PressureHistory::take_kept(const std::string& fullname, const PressureSeries& samples,
                                const PressureForecast& f, std::int64_t now)
{
    bool changed = false;
    for (const PressureSample& sample : samples) changed = take_answer(fullname, sample, now) || changed;
    const std::int64_t held = fullname == place ? forecast.fetched : 0;
    if (f.fetched > held && f.fetched <= now && !f.steps.empty()) {
        take_forecast(fullname, f);
        changed = true;
    }
    return changed;
}

void PressureHistory::take_forecast(const std::string& fullname, PressureForecast f)
{
    if (fullname != place) restart(fullname);
    forecast = std::move(f);
}

std::optional<double> PressureHistory::change(const std::string& fullname, std::int64_t now, std::int64_t span) const
{
    if (fullname != place) return std::nullopt;
    return pressure_change(service, now, span);
}

std::optional<PressureOutlook> PressureHistory::outlook(const std::string& fullname, std::int64_t now) const
{
    if (fullname != place) return std::nullopt;
    return pressure_outlook(forecast, now);
}

std::optional<double> PressureHistory::change_3h(const std::string& fullname, std::int64_t now) const
{
    if (auto own = pressure_change(barometer, now, kTrendShortSeconds)) return own;
    return change(fullname, now, kTrendShortSeconds);
}

} // namespace sky::weather
