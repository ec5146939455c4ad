#include "weather/weather_provider.h"

namespace sky::weather {

WeatherProvider weather_provider_in_use(const ServiceConfig& config)
{
    if (config.weather_provider == "openweathermap") return WeatherProvider::openweathermap;
    if (config.weather_provider == "open-meteo") return WeatherProvider::open_meteo;
    return config.weather_key.empty() ? WeatherProvider::open_meteo : WeatherProvider::openweathermap;
}

bool weather_requests_possible(const ServiceConfig& config)
{
    return weather_provider_in_use(config) == WeatherProvider::open_meteo || !config.weather_key.empty();
}

} // namespace sky::weather
