#include "weather/pressure_series.h"

#include <algorithm>
#include <cmath>

namespace sky::weather {

namespace {

std::int64_t hour_of(std::int64_t t)
{
    return t >= 0 ? t / kPressureSampleSeconds : (t - kPressureSampleSeconds + 1) / kPressureSampleSeconds;
}

bool takeable(const PressureSample& s, std::int64_t now)
{
    return pressure_plausible(s.hpa) && s.time <= now && s.time >= now - kPressureKeepSeconds;
}

void drop_old(PressureSeries& series, std::int64_t now)
{
    std::erase_if(series, [now](const PressureSample& s) { return s.time < now - kPressureKeepSeconds; });
}

} // namespace

bool pressure_plausible(double hpa) { return std::isfinite(hpa) && hpa >= kPressureLowest && hpa <= kPressureHighest; }

bool pressure_series_add(PressureSeries& series, PressureSample sample, std::int64_t now)
{
    const std::size_t before = series.size();
    drop_old(series, now);
    bool changed = series.size() != before;
    if (!takeable(sample, now)) return changed;
    const auto at = std::lower_bound(series.begin(), series.end(), sample,
                                     [](const PressureSample& a, const PressureSample& b) { return a.time < b.time; });
    // The neighbour of the same hour, if any: the one before the insertion point, or the
    // one at it (a sample of the same second).
    auto same_hour = series.end();
    if (at != series.end() && hour_of(at->time) == hour_of(sample.time))
        same_hour = at;
    else if (at != series.begin() && hour_of(std::prev(at)->time) == hour_of(sample.time))
        same_hour = std::prev(at);
    if (same_hour != series.end()) {
        if (same_hour->time > sample.time || *same_hour == sample) return changed;
        *same_hour = sample;
        return true;
    }
    series.insert(at, sample);
    return true;
}

PressureSeries pressure_series_clean(std::vector<PressureSample> samples, std::int64_t now)
{
    std::erase_if(samples, [now](const PressureSample& s) { return !takeable(s, now); });
    std::stable_sort(samples.begin(), samples.end(),
                     [](const PressureSample& a, const PressureSample& b) { return a.time < b.time; });
    PressureSeries out;
    out.reserve(samples.size());
    for (const PressureSample& s : samples) {
        if (!out.empty() && hour_of(out.back().time) == hour_of(s.time))
            out.back() = s; // the later one
        else
            out.push_back(s);
    }
    return out;
}

} // namespace sky::weather
