#include "weather/day_type.h"

namespace sky::weather {

std::string_view day_type_text(day_type type)
{
    switch (type) {
    case day_type::good_day: return "Good Day";
    case day_type::normal_day: return "Normal Day";
    case day_type::tricky_day: return "Tricky Day";
    case day_type::normal_night: return "Normal Night";
    }
    return "Normal Day";
}

day_type weather_determine_daily(const weather_values& v)
{
    const bool any_flag = v.rain || v.snow || v.thunderstorm || v.drizzle || v.mist;
    const bool good = v.temperature >= 15 && v.temperature <= 25 &&
                      v.pressure >= 950 && v.pressure <= 1050 &&
                      v.clouds <= 30 && v.humidity <= 10 && v.wind_speed <= 5 && !any_flag;
    if (good) return day_type::good_day;

    // Drizzle, mist, odd pressure and cloud spoil a good day but are no strain on their own.
    const bool tricky = v.temperature <= 4 || v.temperature > 25 || v.humidity >= 95 ||
                        v.wind_speed >= 10 || v.rain || v.snow || v.thunderstorm;
    return tricky ? day_type::tricky_day : day_type::normal_day;
}

day_type weather_determine_general(const weather_values& values, int timeofday)
{
    return timeofday == 1 ? day_type::normal_night : weather_determine_daily(values);
}

} // namespace sky::weather
