#pragma once
// How the app judges a set of weather values: the flags it derives from the condition
// codes, its weather class and its day type. Used to list which city shows what.

#include <QString>
#include <vector>

struct Assessment {
    bool rain = false;
    bool snow = false;
    bool thunderstorm = false;
    bool drizzle = false;
    bool mist = false;
    QString weather_class; // thunderstorm, snow, mild rain, mist, rain, windy, cloudy, clear
    QString day_type;      // "Good Day", "Normal Day" or "Tricky Day" (day rules)

    QString flags_text() const; // "rain,drizzle" or "-"
};

// `temp_kelvin` as sent; the app works in kelvin minus 273. Pressure hPa, clouds and
// humidity per cent, wind m/s.
Assessment assess_weather(const std::vector<int>& codes, double temp_kelvin, double pressure,
                          double clouds, double humidity, double wind_speed);
