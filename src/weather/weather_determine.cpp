#include "weather/weather_determine.h"

#include "weather/advice_catalogue.h"

namespace sky::weather {

weather_determination weather_determine(const weather_values& v, int timeofday, int hour_of_year)
{
    const bool night = timeofday == 1;
    weather_determination r;
    r.cls = weather_class_of(v, windy_from_home);
    const auto& effects = weather_class_effects_of(r.cls);
    r.icon = std::string(weather_class_icon(r.cls, v.temperature, timeofday));
    r.backdrop_picture = std::string(night ? effects.picture_night : effects.picture_day);
    r.backdrop_colour = night ? backdrop_colour_night : effects.colour_day;
    r.type = weather_determine_general(v, timeofday);
    r.title = std::string(day_type_text(r.type));
    r.advice = daytype_get_message(r.type, v.temperature, v.humidity, v.rain, v.thunderstorm, v.snow,
                                   v.wind_speed, v.pressure, v.drizzle, hour_of_year);
    return r;
}

} // namespace sky::weather
