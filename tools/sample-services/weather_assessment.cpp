/*
 * Judges weather in two stages: apply_code turns each condition code into intensities, and
 * assess_weather turns these into flags, then combines the flags with the measured values into a
 * class and a day type. The order of the tests matters in both stages, since the first match wins.
 */
#include "weather_assessment.h"

#include <QStringList>

namespace {

struct Intensities {
    double thunderstorm = 0, rain = 0, drizzle = 0, snow = 0, mist = 0;
};

// Condition code to intensities; a later code overwrites what an earlier one set.
void apply_code(int code, Intensities& in)
{
    const int g = code / 100, t = code % 100 / 10;
    int u = code % 10;
    if (g == 2 && t == 0) {
        in.thunderstorm = 0.7;
        in.rain = (u + 1) / 3.0;
    } else if (g == 2 && (t == 1 || t == 2)) {
        in.thunderstorm = (u + 1) / 3.0;
    } else if (g == 2 && t == 3) {
        in.thunderstorm = 0.7;
        in.drizzle = (u + 1) / 3.0;
    } else if (g == 3) {
        in.drizzle = (t + 1) / 2.0;
        in.rain = (u + 1) / 5.0;
    } else if (g == 5) {
        in.rain = (u + 1) / 5.0;
    } else if (g == 6 && (t == 0 || t == 2)) {
        in.snow = (u + 1) / 3.0;
    } else if (g == 6 && t == 1) {
        // Closes the gap in the last digit: 615 counts as 3 and gives rain 0.75, the same as 613,
        // while 616 counts as 4 and gives 1.
        if (u >= 5)
            u -= 2;
        in.rain = u / 4.0;
        in.snow = 0.6;
    } else if (code == 701) {
        in.mist = 1;
    }
}

} // namespace

QString Assessment::flags_text() const
{
    QStringList f;
    if (rain) f << "rain";
    if (snow) f << "snow";
    if (thunderstorm) f << "thunderstorm";
    if (drizzle) f << "drizzle";
    if (mist) f << "mist";
    return f.isEmpty() ? QStringLiteral("-") : f.join(',');
}

Assessment assess_weather(const std::vector<int>& codes, double temp_kelvin, double pressure,
                          double clouds, double humidity, double wind_speed)
{
    Intensities in;
    for (int code : codes)
        apply_code(code, in);

    Assessment a;
    // Only the top of a scale equals 1 exactly: 602 gives 3 / 3 and sets snow, 601 gives 2 / 3 and
    // doesn't.
    a.rain = in.rain == 1;
    a.snow = in.snow == 1;
    a.thunderstorm = in.thunderstorm == 1;
    a.drizzle = in.drizzle == 1;
    // Weak rain counts as drizzle: 501 gives 0.4 and sets rain, while 500 gives 0.2 and sets
    // drizzle. 300 reaches the drizzle flag this way too, as its own drizzle value is just 0.5.
    if (in.rain >= 0.4)
        a.rain = true;
    else if (in.rain >= 0.2)
        a.drizzle = true;
    a.mist = in.mist == 1;

    const double T = temp_kelvin - 273, P = pressure, C = clouds, H = humidity, W = wind_speed;
    if (a.thunderstorm) a.weather_class = "thunderstorm";
    else if (a.snow) a.weather_class = "snow";
    else if ((a.rain || a.drizzle) && C >= 20 && T >= 10) a.weather_class = "mild rain";
    else if (a.mist) a.weather_class = "mist";
    else if (a.rain || a.drizzle) a.weather_class = "rain";
    else if (W >= 8) a.weather_class = "windy";
    else if (C >= 50) a.weather_class = "cloudy";
    else a.weather_class = "clear";

    const bool any_flag = a.rain || a.snow || a.thunderstorm || a.drizzle || a.mist;
    // Drizzle and mist rule out a Good Day but don't make a day Tricky, so code 300 at 12 degrees
    // with moderate wind and humidity is Normal.
    if (T >= 15 && T <= 25 && P >= 950 && P <= 1050 && C <= 30 && H <= 10 && W <= 5 && !any_flag)
        a.day_type = "Good Day";
    else if (T <= 4 || T > 25 || H >= 95 || W >= 10 || a.rain || a.snow || a.thunderstorm)
        a.day_type = "Tricky Day";
    else
        a.day_type = "Normal Day";
    return a;
}
