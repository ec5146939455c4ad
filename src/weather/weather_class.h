#pragma once
// The kind of weather a set of values shows, and what it looks like on the home screen.

#include "platform/types.h"
#include "weather/weather_values.h"

#include <string_view>

namespace sky::weather {

enum class weather_class { thunderstorm, snow, mild_rain, mist, rain, windy, cloudy, clear };

// Wind from which a place counts as windy, m/s: the home screen is less touchy than the
// forecast rows.
inline constexpr double windy_from_home = 8.0;
inline constexpr double windy_from_forecast = 5.0;

weather_class weather_class_of(const weather_values& values, double windy_from);

// The home screen's look of one class. Only clear splits its icon by temperature (warm
// above 10 °C) and its picture by the time of day; for the others the cold icons equal the
// warm ones and the night picture the day one.
struct weather_class_effects {
    weather_class cls;
    std::string_view icon_day, icon_night;           // warm, for clear
    std::string_view icon_day_cold, icon_night_cold; // clear at 10 °C or below
    std::string_view picture_day, picture_night;     // backdrop picture of main_background
    Color colour_day;                                // backdrop colour by day
};

const weather_class_effects& weather_class_effects_of(weather_class cls);

// Backdrop colour at night for every class; the palette's col_bg_nighttime.
inline constexpr Color backdrop_colour_night{29, 67, 110};

// The weather icon of a class at temperature T (°C); timeofday 1 picks the night icons.
std::string_view weather_class_icon(weather_class cls, double temperature, int timeofday);

} // namespace sky::weather
