#include "screens/forecast/forecast_row.h"

#include "weather/lookup_result.h"
#include "weather/weather_text.h"

#include <cmath>

namespace sky::app {

namespace {

// Values pass through the weather data's decimal text (two decimals) and are compared
// and shown as the numbers that text spells, like every other weather value of the app.
void take(double& field, const std::optional<double>& value, double offset = 0)
{
    if (!value) return;
    if (auto n = weather::decimal_number(weather::decimal_text(*value - offset))) field = *n;
}

int flag(double intensity) { return intensity == 1 ? 1 : 0; }

std::string whole(double value) { return std::to_string(weather::whole_number(value)); }

} // namespace

bool forecast_row_fill(ForecastRow& row, const weather::weather_report& step)
{
    if (!step.ok()) return false;
    if (step.rain == 1) {
        row.precipitation = 1;
    } else if (step.drizzle == 1) {
        row.precipitation = 0.5;
    } else {
        row.precipitation = step.rain;
    }
    take(row.temperature, step.temp, weather::kelvin_offset);
    take(row.wind_speed, step.wind_speed);
    take(row.humidity, step.humidity);
    if (step.pressure) {
        take(row.pressure_num, step.pressure);
        row.pressure = pressure_label(row.pressure_num);
    }
    take(row.clouds, step.clouds);
    row.rain = flag(step.rain);
    row.snow = flag(step.snow);
    row.thunderstorm = flag(step.thunderstorm);
    row.drizzle = flag(step.drizzle);
    row.mist = flag(step.mist);
    return true;
}

weather::weather_values forecast_row_values(const ForecastRow& row)
{
    weather::weather_values v;
    v.temperature = row.temperature;
    v.pressure = row.pressure_num;
    v.clouds = row.clouds;
    v.humidity = row.humidity;
    v.wind_speed = row.wind_speed;
    v.rain = row.rain;
    v.snow = row.snow;
    v.thunderstorm = row.thunderstorm;
    v.drizzle = row.drizzle;
    v.mist = row.mist;
    return v;
}

std::string pressure_label(double hpa)
{
    if (hpa < 1000) return "LOW";
    if (hpa > 1050) return "HIGH";
    return "MED";
}

std::string precipitation_percentage(double fraction)
{
    constexpr double kTolerance = 1e-6; // per cent
    // To hundredths first: 0.6 x 100 is 60.00000000000001 in binary, which would show "60.00".
    double p = std::round(fraction * 100 * 100) / 100;
    if (std::abs(p - 20) < kTolerance) {
        p = 60;
    } else if (std::abs(p - 40) < kTolerance) {
        p = 80;
    }
    return weather::decimal_text(p);
}

std::string temperature_text(const ForecastRow& row) { return whole(row.temperature) + "°"; }
std::string precipitation_text(const ForecastRow& row) { return precipitation_percentage(row.precipitation) + "%"; }
std::string wind_text(const ForecastRow& row) { return whole(row.wind_speed) + "m/s"; }
std::string humidity_text(const ForecastRow& row) { return whole(row.humidity) + "%"; }

} // namespace sky::app
