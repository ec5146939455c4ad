#pragma once
// The assessment's view of one saved place.

#include "app/core/app_state.h"
#include "weather/weather_values.h"

namespace sky::weather {

// Slot i of the place table as weather values; i must be 0..49.
inline weather_values slot_values(const app::LocationTable& t, int i)
{
    weather_values v;
    v.temperature = t.location_temperature[i];
    v.pressure = t.location_pressure[i];
    v.clouds = t.location_clouds[i];
    v.humidity = t.location_humidity[i];
    v.wind_speed = t.location_wind_speed[i];
    v.rain = t.location_rain[i];
    v.snow = t.location_snow[i];
    v.thunderstorm = t.location_thunderstorm[i];
    v.drizzle = t.location_drizzle[i];
    v.mist = t.location_mist[i];
    return v;
}

} // namespace sky::weather
