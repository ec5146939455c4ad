#include "weather/weather_class.h"

#include <array>

namespace sky::weather {
namespace {

using wc = weather_class;

// Rows in the order of the enum.
constexpr std::array<weather_class_effects, 8> effects_table{{
    // class            icon day            icon night             icon day cold      icon night cold         picture day     picture night     colour by day
    {wc::thunderstorm, "icon_thunderstorm", "icon_thunderstorm",     "icon_thunderstorm", "icon_thunderstorm",    "bg_rain",      "bg_rain",        {245, 245, 245}},
    {wc::snow,         "icon_snow",         "icon_snow",             "icon_snow",         "icon_snow",            "bg_snow",      "bg_snow",        {250, 250, 250}},
    {wc::mild_rain,    "icon_rain_mild",    "icon_night_rain",       "icon_rain_mild",    "icon_night_rain",      "bg_rain",      "bg_rain",        {194, 228, 236}},
    {wc::mist,         "icon_mist",         "icon_mist",             "icon_mist",         "icon_mist",            "bg_grey",      "bg_grey",        {235, 235, 235}},
    {wc::rain,         "icon_rain",         "icon_night_rain",       "icon_rain",         "icon_night_rain",      "bg_rain",      "bg_rain",        {240, 240, 240}},
    {wc::windy,        "icon_windy",        "icon_windy",            "icon_windy",        "icon_windy",           "bg_grey",      "bg_grey",        {245, 245, 245}},
    {wc::cloudy,       "icon_cloudy",       "icon_cloudy",           "icon_cloudy",       "icon_cloudy",          "bg_grey",      "bg_grey",        {240, 240, 240}},
    {wc::clear,        "icon_clear_warm",   "icon_night_clear_warm", "icon_clear_cold",   "icon_night_clear_cold", "bg_clear_day", "bg_clear_night", {250, 250, 250}},
}};

} // namespace

weather_class weather_class_of(const weather_values& v, double windy_from)
{
    const bool wet = v.rain || v.drizzle;
    if (v.thunderstorm) return wc::thunderstorm;
    if (v.snow) return wc::snow;
    if (wet && v.clouds >= 20 && v.temperature >= 10) return wc::mild_rain;
    if (v.mist) return wc::mist;
    if (wet) return wc::rain;
    if (v.wind_speed >= windy_from) return wc::windy;
    if (v.clouds >= 50) return wc::cloudy;
    return wc::clear;
}

const weather_class_effects& weather_class_effects_of(weather_class cls)
{
    const auto i = static_cast<std::size_t>(cls);
    return i < effects_table.size() ? effects_table[i] : effects_table.back();
}

std::string_view weather_class_icon(weather_class cls, double temperature, int timeofday)
{
    const auto& e = weather_class_effects_of(cls);
    const bool night = timeofday == 1;
    // At exactly 10 °C a clear sky is still cold.
    if (temperature > 10) return night ? e.icon_night : e.icon_day;
    return night ? e.icon_night_cold : e.icon_day_cold;
}

} // namespace sky::weather
