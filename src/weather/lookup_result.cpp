#include "weather/lookup_result.h"

#include "platform/decimal.h"
#include "weather/weather_text.h"

#include <algorithm>
#include <cmath>

namespace sky::weather {

namespace {

// A value the answer lacked stays empty: no invented 0 °C or 0 hPa.
std::string text_of(const std::optional<double>& v, double offset = 0)
{
    return v ? decimal_text(*v - offset) : std::string();
}

} // namespace

void set_weather_members(lookup_result& r, const weather_report& w, std::int64_t fetched_at)
{
    r.tt_time = fetched_at;
    r.tt_temp = text_of(w.temp, kelvin_offset);
    r.tt_pressure = text_of(w.pressure);
    r.tt_clouds = text_of(w.clouds);
    r.tt_humidity = text_of(w.humidity);
    r.tt_wind_speed = text_of(w.wind_speed);

    r.tt_rain = w.rain == 1 ? 1 : 0;
    r.tt_snow = w.snow == 1 ? 1 : 0;
    r.tt_thunderstorm = w.thunderstorm == 1 ? 1 : 0;
    r.tt_drizzle = w.drizzle == 1 ? 1 : 0;
    // Heavier rain counts as rain, lighter as drizzle.
    if (w.rain >= 0.4)
        r.tt_rain = 1;
    else if (w.rain >= 0.2)
        r.tt_drizzle = 1;
    r.tt_mist = w.mist == 1 ? 1 : 0;
    r.tt_condition = w.first_code.value_or(0);
}

std::int64_t answer_time_after(std::int64_t kept, std::int64_t answer, std::int64_t now)
{
    return kept > now ? answer : std::max(kept, answer);
}

void write_weather_into_slot(const lookup_result& r, app::LocationTable& t, int slot, std::int64_t now)
{
    if (!app::in_location_table(slot)) return;
    // A result no weather answer has filled yet has no flags to give either.
    const bool holds_weather = r.tt_time > 0 || !r.tt_temp.empty() || !r.tt_pressure.empty() ||
                               !r.tt_clouds.empty() || !r.tt_humidity.empty() || !r.tt_wind_speed.empty();
    if (!holds_weather) return;
    const auto take = [](double& field, const std::string& text) {
        if (const auto v = read_decimal(text)) field = *v;
    };
    app::PlaceRecord& p = t[slot];
    take(p.location_temperature, r.tt_temp);
    take(p.location_pressure, r.tt_pressure);
    take(p.location_clouds, r.tt_clouds);
    take(p.location_humidity, r.tt_humidity);
    take(p.location_wind_speed, r.tt_wind_speed);
    p.location_rain = r.tt_rain;
    p.location_snow = r.tt_snow;
    p.location_thunderstorm = r.tt_thunderstorm;
    p.location_drizzle = r.tt_drizzle;
    p.location_mist = r.tt_mist;
    p.location_condition = r.tt_condition;
    p.location_updated = answer_time_after(p.location_updated, r.tt_time, now);
}

} // namespace sky::weather
