#pragma once
// The assessment's view of one saved place.

#include "model/location_table.h"
#include "weather/weather_values.h"

#include <cmath>

namespace sky::weather {

// Slot i of the place table as weather values; i must be 0..49.
inline weather_values slot_values(const app::LocationTable& t, int i)
{
    const app::PlaceRecord& p = t[i];
    weather_values v;
    v.temperature = p.location_temperature;
    v.pressure = p.location_pressure;
    v.clouds = p.location_clouds;
    v.humidity = p.location_humidity;
    v.wind_speed = p.location_wind_speed;
    v.rain = p.location_rain;
    v.snow = p.location_snow;
    v.thunderstorm = p.location_thunderstorm;
    v.drizzle = p.location_drizzle;
    v.mist = p.location_mist;
    return v;
}

// Whether slot i holds weather from the service. A slot keeps the time of its last good
// answer; a save file from before that time was kept has real weather wherever a value or
// flag is not 0, while a place whose weather never came holds only zeros (no answer of
// the service has 0 hPa), so such a file keeps showing its places' weather.
inline bool slot_has_weather(const app::LocationTable& t, int i)
{
    if (!app::in_location_table(i)) return false;
    const app::PlaceRecord& p = t[i];
    if (p.location_updated > 0) return true;
    const double values[] = {p.location_temperature, p.location_pressure, p.location_clouds,
                             p.location_humidity, p.location_wind_speed};
    const int flags[] = {p.location_rain, p.location_snow, p.location_thunderstorm, p.location_drizzle,
                         p.location_mist};
    for (const double v : values)
        if (v != 0 && std::isfinite(v)) return true;
    for (const int f : flags)
        if (f != 0) return true;
    return false;
}

} // namespace sky::weather
