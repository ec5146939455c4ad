#include "weather/pressure_trend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sky::weather {

namespace {

// The sample nearest `when`, within the tolerance; the later of two equally near. Only
// samples up to `now` count.
const PressureSample* nearest(const PressureSeries& series, std::int64_t when, std::int64_t now)
{
    const PressureSample* best = nullptr;
    std::int64_t best_gap = kTrendToleranceSeconds + 1;
    for (const PressureSample& s : series) {
        if (s.time > now) break;
        const std::int64_t gap = std::llabs(s.time - when);
        if (gap <= best_gap && gap <= kTrendToleranceSeconds) {
            best = &s;
            best_gap = gap;
        }
    }
    return best;
}

constexpr std::int64_t kForecastLeadSeconds = 3 * 3600; // the forecast's step
// Steps kept of an answer: the next 24 hours, for a forecast up to 6 hours old.
constexpr std::int64_t kForecastKeptSeconds = 30 * 3600;

// Hundredths of a hPa, as the values are kept, so 1010.2 - 1013.2 is -3 and not a hair
// above it at a threshold.
double hundredths(double hpa) { return std::round(hpa * 100) / 100; }

} // namespace

std::optional<double> pressure_change(const PressureSeries& series, std::int64_t now, std::int64_t span)
{
    // A sample later than now came while the clock was ahead: it stands for no moment here.
    const PressureSample* latest = pressure_latest(series, now);
    if (!latest || now - latest->time > kTrendToleranceSeconds) return std::nullopt;
    const PressureSample* before = nearest(series, now - span, now);
    if (!before || before->time >= latest->time) return std::nullopt;
    return hundredths(latest->hpa - before->hpa);
}

PressureForecast pressure_forecast_from(const forecast_report& steps, std::int64_t fetched)
{
    PressureForecast f;
    f.fetched = fetched;
    for (const weather_report& r : steps) {
        if (!r.ok() || !r.time || !r.pressure || !pressure_plausible(*r.pressure)) continue;
        if (*r.time > fetched + kForecastKeptSeconds) continue; // beyond the next day's outlook
        if (r.time_local) f.utc_offset = *r.time_local - *r.time;
        f.steps.push_back({*r.time, *r.pressure});
    }
    std::stable_sort(f.steps.begin(), f.steps.end(),
                     [](const PressureSample& a, const PressureSample& b) { return a.time < b.time; });
    return f;
}

std::optional<PressureOutlook> pressure_outlook(const PressureForecast& forecast, std::int64_t now)
{
    const PressureSeries& s = forecast.steps;
    if (s.empty() || s.back().time <= now) return std::nullopt;
    // The forecast's pressure now.
    double start = 0;
    const auto after = std::find_if(s.begin(), s.end(), [now](const PressureSample& p) { return p.time > now; });
    if (after == s.begin()) {
        if (after->time - now > kForecastLeadSeconds) return std::nullopt;
        start = after->hpa;
    } else {
        const PressureSample& a = *std::prev(after);
        const PressureSample& b = *after;
        const double part = static_cast<double>(now - a.time) / static_cast<double>(b.time - a.time);
        start = a.hpa + (b.hpa - a.hpa) * part;
    }
    const PressureSample* lowest = nullptr;
    for (auto it = after; it != s.end() && it->time <= now + kTrendDaySeconds; ++it)
        if (!lowest || it->hpa < lowest->hpa) lowest = &*it;
    if (!lowest) return std::nullopt;
    return PressureOutlook{hundredths(lowest->hpa - start), lowest->time};
}

PressureArrow pressure_arrow(std::optional<double> change_3h)
{
    if (!change_3h || !std::isfinite(*change_3h)) return PressureArrow::none;
    if (*change_3h <= -kArrowFastHpa) return PressureArrow::falling_fast;
    if (*change_3h <= -kArrowMoveHpa) return PressureArrow::falling;
    if (*change_3h >= kArrowMoveHpa) return PressureArrow::rising;
    return PressureArrow::steady;
}

} // namespace sky::weather
