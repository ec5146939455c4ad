#pragma once
// The assessment's view of one saved place.

#include "model/app_state.h"
#include "weather/weather_values.h"

#include <cmath>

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

// Whether slot i holds weather from the service. A slot keeps the time of its last good
// answer; a save file from before that time was kept has real weather wherever a value or
// flag is not 0, while a place whose weather never came holds only zeros (no answer of
// the service has 0 hPa), so such a file keeps showing its places' weather.
inline bool slot_has_weather(const app::LocationTable& t, int i)
{
    if (!app::in_location_table(i)) return false;
    if (t.location_updated[i] > 0) return true;
    const double values[] = {t.location_temperature[i], t.location_pressure[i], t.location_clouds[i],
                             t.location_humidity[i], t.location_wind_speed[i]};
    const int flags[] = {t.location_rain[i], t.location_snow[i], t.location_thunderstorm[i], t.location_drizzle[i],
                         t.location_mist[i]};
    for (const double v : values)
        if (v != 0 && std::isfinite(v)) return true;
    for (const int f : flags)
        if (f != 0) return true;
    return false;
}

} // namespace sky::weather
