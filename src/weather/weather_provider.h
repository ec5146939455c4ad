#pragma once
// Which weather service answers the app's weather requests. With a key the keyed service
// (OpenWeatherMap) does, exactly as it always has; without one the keyless Open-Meteo
// does, so a first start shows weather with no sign-up. Read anew for every request, so
// a key entered or removed in Settings switches the service at the next request.

#include "platform/service_config.h"

#include <string_view>

namespace sky::weather {

enum class WeatherProvider { openweathermap, open_meteo };

// weather_provider "auto" (or anything unknown): the keyed service while weather_key is
// set, the keyless one while it is empty; "openweathermap" and "open-meteo" pin one.
WeatherProvider weather_provider_in_use(const ServiceConfig& config);

// The keyed service without a key is never asked: its requests are not sent.
bool weather_requests_possible(const ServiceConfig& config);

// The keyless service's data is shown, so its credit line is due.
inline bool keyless_weather(const ServiceConfig& config)
{
    return weather_provider_in_use(config) == WeatherProvider::open_meteo;
}

} // namespace sky::weather
