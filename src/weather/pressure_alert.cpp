#include "weather/pressure_alert.h"

#include "platform/clock.h"

#include <cmath>
#include <cstdio>

namespace sky::weather {

namespace {

constexpr const char* kMinus = "\u2212";

long whole(double v) { return std::lround(v); }

std::int64_t day_of(std::int64_t local) { return local >= 0 ? local / 86400 : (local - 86399) / 86400; }

} // namespace

std::optional<double> pressure_alert_threshold(const std::string& setting)
{
    if (setting == "3") return 3;
    if (setting == "5") return 5;
    if (setting == "8") return 8;
    return std::nullopt;
}

std::string pressure_alert_line(std::optional<double> past_24h, const std::optional<PressureOutlook>& coming,
                                std::optional<double> threshold, std::int64_t utc_offset, std::int64_t now)
{
    if (!threshold) return {};
    const double past_fall = past_24h && std::isfinite(*past_24h) ? -*past_24h : 0;
    const double coming_fall = coming && std::isfinite(coming->change) ? -coming->change : 0;
    const bool past = past_fall >= *threshold, ahead = coming_fall >= *threshold;
    if (!past && !ahead) return {};
    if (past && (!ahead || past_fall >= coming_fall))
        return std::string("Pressure falling fast: ") + kMinus + std::to_string(whole(past_fall)) + " hPa in 24 h";
    return pressure_fall_line(*coming, utc_offset, now);
}

std::string pressure_fall_line(const PressureOutlook& coming, std::int64_t utc_offset, std::int64_t now)
{
    const double fall = std::isfinite(coming.change) ? -coming.change : 0;
    const DateTime at = utc_date_time(coming.at + utc_offset);
    const bool tomorrow = day_of(coming.at + utc_offset) != day_of(now + utc_offset);
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", at.hour, at.minute);
    return "Pressure will fall " + std::to_string(whole(fall)) + " hPa by " + clock +
           (tomorrow ? " tomorrow" : " today");
}

} // namespace sky::weather
