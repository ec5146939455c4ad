#pragma once
// One row of a forecast panel: the values of one three-hour step as the row shows them,
// and the texts the panels draw from them. Shared by the hourly and the daily panel.

#include "weather/weather_records.h"
#include "weather/weather_values.h"

#include <string>

namespace sky::app {

struct ForecastRow {
    double temperature = 0;   // °C
    double precipitation = 0; // fraction 0..1 (0.5 stands for drizzle)
    double wind_speed = 0;    // m/s
    double humidity = 0;      // per cent
    std::string pressure = "N/A"; // "LOW", "MED" or "HIGH" once filled
    double pressure_num = 0;  // hPa
    double clouds = 0;        // per cent
    int rain = 0, snow = 0, thunderstorm = 0, drizzle = 0, mist = 0; // flags 0/1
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

// The row's cells as drawn: "12°", "60%", "7m/s", "73%" (temperature and wind speed
// rounded to whole numbers; always °C and m/s, whatever the unit settings).
std::string temperature_text(const ForecastRow& row);
std::string precipitation_text(const ForecastRow& row);
std::string wind_text(const ForecastRow& row);
std::string humidity_text(const ForecastRow& row);

} // namespace sky::app
