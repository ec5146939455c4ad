#pragma once
// One set of weather values as the assessment reads it: a saved place, a route stop or a
// forecast row.

namespace sky::weather {

struct weather_values {
    double temperature = 0; // °C
    double pressure = 0;    // hPa
    double clouds = 0;      // cloud cover, per cent
    double humidity = 0;    // relative humidity, per cent
    double wind_speed = 0;  // m/s
    // Flags 0/1; any non-zero value counts as set, so a stray 2 from a hand-edited save
    // file is not silently read as dry weather.
    int rain = 0, snow = 0, thunderstorm = 0, drizzle = 0, mist = 0;
};

} // namespace sky::weather
