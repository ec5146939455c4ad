#include "screens/forecast/forecast_row.h"

#include "app/core/app_context.h"
#include "app/pressure_keeper.h"
#include "app/shown_units.h"
#include "platform/decimal.h"
#include "weather/freshness.h"
#include "weather/lookup_result.h"
#include "weather/weather_text.h"

#include <algorithm>
#include <cmath>

namespace sky::app {

namespace {

// Values pass through the weather data's decimal text (two decimals) and are compared
// and shown as the numbers that text spells, like every other weather value of the app.
void take(double& field, const std::optional<double>& value, double offset = 0)
{
    if (!value) return;
    if (auto n = read_decimal(weather::decimal_text(*value - offset))) field = *n;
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
    row.filled = true;
    row.time_local = step.time_local;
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

std::string temperature_text(const ForecastRow& row, const std::string& temperature_units)
{
    return temperature_text_of(row.temperature, temperature_units);
}
std::string precipitation_text(const ForecastRow& row) { return precipitation_percentage(row.precipitation) + "%"; }
std::string wind_text(const ForecastRow& row, const std::string& windspeed_units)
{
    return windspeed_text(row.wind_speed, windspeed_units);
}
std::string humidity_text(const ForecastRow& row) { return whole(row.humidity) + "%"; }

std::string row_in_words(const ForecastRow& row, const std::string& temperature_units,
                         const std::string& windspeed_units)
{
    std::string pressure = "not known";
    if (row.pressure == "LOW")
        pressure = "low";
    else if (row.pressure == "MED")
        pressure = "medium";
    else if (row.pressure == "HIGH")
        pressure = "high";
    const WindspeedShown wind = windspeed_shown(row.wind_speed, windspeed_units);
    return temperature_words_of(row.temperature, temperature_units) + ", " +
           precipitation_percentage(row.precipitation) + " % rain, wind " + std::to_string(wind.number) + " " +
           wind.unit + ", humidity " + whole(row.humidity) + " %, pressure " + pressure;
}

namespace {

std::int64_t floor_mod(std::int64_t a, std::int64_t b) { return ((a % b) + b) % b; }

std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

} // namespace

HourLabel hour_label(std::int64_t local_seconds)
{
    const std::int64_t in_day = floor_mod(local_seconds, 86400);
    const int hour = static_cast<int>(in_day / 3600), minute = static_cast<int>(in_day % 3600 / 60);
    HourLabel l;
    l.hour = hour;
    l.am_pm = hour < 12 ? "AM" : "PM";
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    l.time = std::to_string(twelve);
    if (minute != 0) l.time += ":" + two_digits(minute);
    return l;
}

std::string hour_in_words(std::int64_t local_seconds)
{
    const std::int64_t in_day = floor_mod(local_seconds, 86400);
    return two_digits(static_cast<int>(in_day / 3600)) + ":" + two_digits(static_cast<int>(in_day % 3600 / 60));
}

weather::forecast_report kept_home_forecast(Runtime& rt, std::int64_t& fetched)
{
    fetched = 0;
    const PressureKeeper* keeper = rt.first<PressureKeeper>();
    const AppState& s = app_of(rt).state;
    if (!keeper || s.location_home < 0 || s.location_home >= kLocationSlots) return {};
    const weather::KeptForecast& kept = keeper->forecast();
    if (!kept.holds(s.location_table[s.location_home].location_name)) return {};
    weather::forecast_report steps = kept.from(rt.clock().unix_now());
    if (!steps.empty()) fetched = kept.fetched;
    return steps;
}

std::string kept_forecast_line(const Clock& clock, std::int64_t fetched)
{
    return "Forecast from " + weather::when_text(clock.local_time(fetched), clock.now());
}

bool forecast_has_steps(const weather::forecast_report& steps)
{
    return std::any_of(steps.begin(), steps.end(), [](const auto& s) { return s.ok(); });
}

bool any_row_filled(std::span<const ForecastRow> rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const ForecastRow& r) { return r.filled; });
}

TextStyle panel_text_style(double points, bool bold, Color color)
{
    TextStyle t;
    t.points = points;
    t.bold = bold;
    t.color = color;
    return t;
}

void draw_kept_forecast_line(Canvas& canvas, const Clock& clock, std::int64_t fetched, double right, double y,
                             Color color, VAlign valign)
{
    TextStyle kept = panel_text_style(18, false, color);
    kept.halign = HAlign::right;
    kept.valign = valign;
    canvas.text(right, y, kept_forecast_line(clock, fetched), kept);
}

} // namespace sky::app
