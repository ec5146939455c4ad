#include "app/shown_units.h"

#include "weather/weather_text.h"

#include <cmath>

namespace sky::app {

namespace {
constexpr const char* kDegree = "\u00B0";
} // namespace

int temperature_whole(double celsius) { return weather::whole_number(celsius); }

int temperature_shown(int whole_celsius, const std::string& temperature_units)
{
    if (temperature_units == "c") return whole_celsius;
    return weather::whole_number(whole_celsius * 1.8 + 32);
}

std::string temperature_text(int whole_celsius, const std::string& temperature_units)
{
    return std::to_string(temperature_shown(whole_celsius, temperature_units)) + kDegree;
}

std::string temperature_text_of(double celsius, const std::string& temperature_units)
{
    return temperature_text(temperature_whole(celsius), temperature_units);
}

std::string temperature_words_of(double celsius, const std::string& temperature_units)
{
    const int shown = temperature_shown(temperature_whole(celsius), temperature_units);
    return std::to_string(shown) + (shown == 1 || shown == -1 ? " degree" : " degrees");
}

std::string temperature_range_text(int whole_max, int whole_min, const std::string& temperature_units)
{
    return temperature_text(whole_max, temperature_units) + "/" + temperature_text(whole_min, temperature_units);
}

WindspeedShown windspeed_shown(double w, const std::string& windspeed_units)
{
    if (!std::isfinite(w)) w = 0;
    if (windspeed_units == "mph") return {weather::whole_number(w * 2.236936), "mph"};
    return {weather::whole_number(w * 3.6), "kph"};
}

std::string windspeed_text(double metres_per_second, const std::string& windspeed_units)
{
    const WindspeedShown s = windspeed_shown(metres_per_second, windspeed_units);
    return std::to_string(s.number) + s.unit;
}

} // namespace sky::app
