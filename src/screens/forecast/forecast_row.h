#pragma once
// One row of a forecast panel: the values of one three-hour step as the row shows them,
// and the texts the panels draw from them. Shared by the hourly and the daily panel.

#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/runtime.h"
#include "weather/weather_records.h"
#include "weather/weather_values.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace sky::app {

// Said by a panel in place of its rows until a forecast has come.
inline constexpr const char* kNoForecastYet = "No forecast yet";

struct ForecastRow {
    double temperature = 0;   // °C
    double precipitation = 0; // fraction 0..1 (0.5 stands for drizzle)
    double wind_speed = 0;    // m/s
    double humidity = 0;      // per cent
    std::string pressure = "N/A"; // "LOW", "MED" or "HIGH" once filled
    double pressure_num = 0;  // hPa
    double clouds = 0;        // per cent
    int rain = 0, snow = 0, thunderstorm = 0, drizzle = 0, mist = 0; // flags 0/1
    bool filled = false; // from a forecast that came; an unfilled row is not shown
    std::optional<std::int64_t> time_local; // the step's time in the place's own zone
};

// Fills a row from one forecast step. A step without a "main" object leaves the row as it
// was, and a value the step lacks keeps the row's previous one: nothing is invented.
// Returns whether the row was filled.
bool forecast_row_fill(ForecastRow& row, const weather::weather_report& step);

// What the day rules and the icon choice read of a row.
weather::weather_values forecast_row_values(const ForecastRow& row);

// "LOW" below 1000 hPa, "HIGH" above 1050, "MED" from 1000 to 1050 inclusive.
std::string pressure_label(double hpa);

// The precipitation as the panels show it, before its "%": the fraction in per cent,
// with 20 shown as 60 and 40 as 80, written as decimal text ("33.33" for a third).
std::string precipitation_percentage(double fraction);

// The row's cells as drawn: "12°", "60%", "16kph", "73%" (temperature and wind speed in
// the chosen units, rounded as the home gauges round them).
std::string temperature_text(const ForecastRow& row, const std::string& temperature_units);
std::string precipitation_text(const ForecastRow& row);
std::string wind_text(const ForecastRow& row, const std::string& windspeed_units);
std::string humidity_text(const ForecastRow& row);

// The row's values as a screen reader says them, in the chosen units:
// "12 degrees, 0 % rain, wind 7 mph, humidity 51 %, pressure low".
std::string row_in_words(const ForecastRow& row, const std::string& temperature_units,
                         const std::string& windspeed_units);
// A step's local time on a 24-hour clock, "15:00".
std::string hour_in_words(std::int64_t local_seconds);

// The label of a step's local time in the panels' style: the hour on a 12-hour clock
// ("3", "12", "5:30" in a zone off the whole hour) and "AM" or "PM".
struct HourLabel {
    std::string time;
    std::string am_pm;
    int hour = 0; // 0..23
};
HourLabel hour_label(std::int64_t local_seconds);

// "Forecast from 14:20" ("from yesterday 14:20", "from 2 Jan 14:20"), said over a kept
// forecast shown while the panel's own answer has not come; the device's local time.
std::string kept_forecast_line(const Clock& clock, std::int64_t fetched);

// Whether a decoded answer holds any good step (an error answer holds none: a panel then
// keeps what it shows).
bool forecast_has_steps(const weather::forecast_report& steps);

// Whether any row holds a step of a forecast that came.
bool any_row_filled(std::span<const ForecastRow> rows);

// The panels' text style: left and top aligned, full size.
TextStyle panel_text_style(double points, bool bold, Color color);

// The panels' small type (headings, units, notes): the least size whose capitals stand
// 18 px tall on the 1080 px canvas (fonts take whole pixel sizes: 26 px).
inline constexpr double kPanelSmallPoints = 19.5;

// The kept forecast's line, its right edge at `right` (px), in the panels' small type.
void draw_kept_forecast_line(Canvas& canvas, const Clock& clock, std::int64_t fetched, double right, double y,
                             Color color, VAlign valign);

// The home place's kept forecast from now on, for a panel that opens before its own
// answer; empty when there is none for the home place. `fetched` takes its time.
weather::forecast_report kept_home_forecast(Runtime& rt, std::int64_t& fetched);

} // namespace sky::app
