#include "weather/forecast_icon.h"

#include "weather/weather_class.h"

namespace sky::weather {

std::string_view weather_determine_icon_daily(const weather_values& row)
{
    return weather_class_icon(weather_class_of(row, windy_from_forecast), row.temperature, 0);
}

} // namespace sky::weather
