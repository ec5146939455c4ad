#pragma once
// The whole diary as the save file holds it: the five titles and every day section, oldest
// first, with each day's levels and the weather recorded beside them. Read for the insight
// and the export, which look at every day rather than the tracker's last 30.

#include "app/core/app_state.h"
#include "platform/clock.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sky::storage {

// The weather kept with a day, each value only where the section holds it as a number.
struct DiaryWeather {
    std::optional<double> temperature;         // °C, "Weather Temperature"
    std::optional<double> pressure;            // hPa, "Weather Pressure"
    std::optional<double> humidity;            // %, "Weather Humidity"
    std::optional<double> wind_speed;          // m/s, "Weather Wind Speed"
    std::optional<double> clouds;              // %, "Weather Clouds"
    std::optional<double> condition;           // the service's condition code, "Weather Condition"
    std::optional<std::string> place;          // full name, "Weather Place"
    std::optional<double> time;                // Unix seconds, "Weather Time"
    std::optional<double> pressure_change_24h; // hPa, "Weather Pressure Change 24h"
};

struct DiaryDay {
    DateTime date;                             // the section's calendar day, at noon
    std::array<int, app::kSymptomSlots> level{}; // 0: nothing recorded
    DiaryWeather weather;

    // The four values every factor but the pressure change needs: what counts as the
    // recorded weather.
    bool has_weather() const
    {
        return weather.temperature && weather.pressure && weather.humidity && weather.wind_speed;
    }
};

struct Diary {
    std::array<std::string, app::kSymptomSlots> titles; // "Undefined" where none is stored
    std::vector<DiaryDay> days;                         // oldest first, one per day section
};

// A stored level as the diary counts it: a whole number 1 to 4, anything else nothing (0).
int diary_level(double stored);

// The calendar day a section name stands for: exactly what day_section writes ("Year: 2024
// Day: 45"); any other name, a leading zero, a day 366 in a common year: nullopt.
std::optional<DateTime> day_of_section(const std::string& name);

Diary diary_load(const std::string& data_dir);

} // namespace sky::storage
