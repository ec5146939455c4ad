#include "weather/pollen_outlook.h"

#include <algorithm>

namespace sky::weather {

namespace {

constexpr std::int64_t kDay = 86400;

std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

void raise(std::optional<double>& slot, const std::optional<double>& v)
{
    if (v && (!slot || *v > *slot)) slot = v;
}

} // namespace

std::int64_t local_day_of(std::int64_t unix_seconds, std::int64_t utc_offset)
{
    return floor_div(unix_seconds + utc_offset, kDay);
}

std::vector<PollenDay> pollen_days(const AirQualityReport& r, std::int64_t now)
{
    std::vector<PollenDay> out;
    if (!r.ok) return out;
    const std::int64_t today = local_day_of(now, r.utc_offset);
    struct Sum {
        double sum = 0;
        int n = 0;
    };
    std::vector<std::int64_t> days;
    std::vector<std::array<Sum, kPollenTypes + 1>> sums; // the types, then the index
    for (const AirQualityHour& h : r.hours) {
        const std::int64_t d = local_day_of(h.time, r.utc_offset);
        if (d < today) continue;
        if (days.empty() || days.back() != d) {
            days.push_back(d);
            sums.emplace_back();
        }
        for (int t = 0; t < kPollenTypes; ++t)
            if (const auto& v = h.values.pollen[static_cast<std::size_t>(t)]) {
                sums.back()[static_cast<std::size_t>(t)].sum += *v;
                ++sums.back()[static_cast<std::size_t>(t)].n;
            }
        if (h.values.aqi) {
            sums.back()[kPollenTypes].sum += *h.values.aqi;
            ++sums.back()[kPollenTypes].n;
        }
    }
    for (std::size_t i = 0; i < days.size(); ++i) {
        PollenDay day;
        day.local_day = days[i];
        double top_mean = -1;
        for (int t = 0; t < kPollenTypes; ++t) {
            const Sum& s = sums[i][static_cast<std::size_t>(t)];
            if (s.n == 0) continue;
            const double mean = s.sum / s.n;
            day.mean.pollen[static_cast<std::size_t>(t)] = mean;
            const auto type = static_cast<PollenType>(t);
            const PollenLevel level = pollen_level(type, mean);
            // The highest level, and of two at the same level the larger count.
            if (!day.highest || level > *day.highest || (level == *day.highest && mean > top_mean)) {
                day.highest = level;
                day.highest_type = type;
                top_mean = mean;
            }
        }
        if (sums[i][kPollenTypes].n > 0) day.mean.aqi = sums[i][kPollenTypes].sum / sums[i][kPollenTypes].n;
        out.push_back(day);
    }
    return out;
}

AirQualityValues today_maxima(const AirQualityReport& r, std::int64_t now)
{
    AirQualityValues out;
    if (!r.ok) return out;
    const std::int64_t today = local_day_of(now, r.utc_offset);
    for (const AirQualityHour& h : r.hours) {
        if (h.time > now || local_day_of(h.time, r.utc_offset) != today) continue;
        raise(out.aqi, h.values.aqi);
        for (std::size_t t = 0; t < out.pollen.size(); ++t)
            raise(out.pollen[t], h.values.pollen[t]);
    }
    return out;
}

std::optional<double> aqi_now(const AirQualityReport& r, std::int64_t now)
{
    if (!r.ok) return std::nullopt;
    // "current" while it is of the last hour; later, an answer kept through failures tells
    // the hour of now from its forecast.
    if (r.current && r.current->values.aqi && r.current->time <= now && now - r.current->time < 3600)
        return r.current->values.aqi;
    for (const AirQualityHour& h : r.hours)
        if (h.time <= now && now < h.time + 3600) return h.values.aqi;
    return std::nullopt;
}

std::string PollenLine::joined() const
{
    if (pollen.empty()) return air;
    if (air.empty()) return pollen;
    return pollen + " \u00b7 " + air;
}

PollenLine pollen_line(const AirQualityReport& r, std::int64_t now)
{
    PollenLine line;
    if (!r.ok) return line;
    if (const auto aqi = aqi_now(r, now)) line.air = "Air quality " + air_quality_word(air_quality_of(*aqi));
    const std::vector<PollenDay> days = pollen_days(r, now);
    const std::int64_t today = local_day_of(now, r.utc_offset);
    auto day_at = [&days](std::int64_t d) -> const PollenDay* {
        for (const PollenDay& p : days)
            if (p.local_day == d) return &p;
        return nullptr;
    };
    const PollenDay* d0 = day_at(today);
    const PollenDay* d1 = day_at(today + 1);
    if (!d0 || !d0->highest) {
        line.pollen = "No pollen data for this place";
        return line;
    }
    const PollenType type = *d0->highest_type;
    const PollenLevel level = *d0->highest;
    if (level == PollenLevel::none) {
        line.pollen = "No pollen in the air today";
        if (d1 && d1->highest && *d1->highest > PollenLevel::none) {
            std::string name = pollen_type_name(*d1->highest_type);
            name[0] = static_cast<char>(name[0] - 'A' + 'a');
            line.pollen += ", " + name + " " + pollen_level_word(*d1->highest) + " tomorrow";
        }
        return line;
    }
    line.pollen = pollen_type_name(type) + " pollen " + pollen_level_word(level) + " today";
    if (level >= PollenLevel::high) {
        line.high = true;
        line.pollen += ": a day to keep windows closed";
        return line;
    }
    if (d1) {
        if (const auto m = d1->mean.of(type))
            line.pollen += ", " + pollen_level_word(pollen_level(type, *m)) + " tomorrow";
    }
    return line;
}

} // namespace sky::weather
