#include "weather/pressure_series.h"

#include <algorithm>
#include <cmath>

namespace sky::weather {

namespace {

std::int64_t hour_of(std::int64_t t)
{
    return t >= 0 ? t / kPressureSampleSeconds : (t - kPressureSampleSeconds + 1) / kPressureSampleSeconds;
}

// The oldest time kept beside a newest sample at `newest`: a week before it, or before now
// when the clock says an earlier time.
std::int64_t oldest_kept(std::int64_t newest, std::int64_t now) { return std::min(newest, now) - kPressureKeepSeconds; }

void drop_old(PressureSeries& series, std::int64_t newest, std::int64_t now)
{
    const std::int64_t oldest = oldest_kept(newest, now);
    std::erase_if(series, [oldest](const PressureSample& s) { return s.time < oldest; });
}

} // namespace

bool pressure_plausible(double hpa) { return std::isfinite(hpa) && hpa >= kPressureLowest && hpa <= kPressureHighest; }

bool pressure_series_add(PressureSeries& series, PressureSample sample, std::int64_t now)
{
    const bool takeable = pressure_plausible(sample.hpa) && sample.time <= now;
    const std::size_t before = series.size();
    std::int64_t newest = series.empty() ? sample.time : series.back().time;
    if (takeable) newest = std::max(newest, sample.time);
    drop_old(series, newest, now);
    bool changed = series.size() != before;
    if (!takeable || sample.time < oldest_kept(newest, now)) return changed;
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
    std::erase_if(samples, [](const PressureSample& s) { return !pressure_plausible(s.hpa); });
    std::stable_sort(samples.begin(), samples.end(),
                     [](const PressureSample& a, const PressureSample& b) { return a.time < b.time; });
    if (!samples.empty()) {
        const std::int64_t oldest = oldest_kept(samples.back().time, now);
        std::erase_if(samples, [oldest](const PressureSample& s) { return s.time < oldest; });
    }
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

const PressureSample* pressure_latest(const PressureSeries& series, std::int64_t now)
{
    for (auto it = series.rbegin(); it != series.rend(); ++it)
        if (it->time <= now) return &*it;
    return nullptr;
}

} // namespace sky::weather
