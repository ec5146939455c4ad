#pragma once
// The home place's weather kept beside a day's pain levels, in that day's section ("Year:
// 2024 Day: 45"), next to its "Symptom Pain N" keys, which stay as they are:
//
//   Weather Temperature          °C, decimal text as the app writes weather values
//   Weather Pressure             hPa, sea level, decimal text
//   Weather Humidity             per cent, decimal text
//   Weather Wind Speed           m/s, decimal text
//   Weather Clouds               per cent, decimal text
//   Weather Condition            the service's condition code, a number (800: clear)
//   Weather Place                the place's full name, text
//   Weather Time                 when that answer came, Unix seconds, a number
//   Weather Pressure Change 24h  hPa over the 24 hours before, decimal text; only where known
//   Weather Pollen Alder … Weather Pollen Ragweed
//                                grains/m³, the highest of the day's hours so far, decimal
//                                text; only for a type the air-quality service had data for
//   Weather Air Quality          the European air-quality index, likewise
//
// All are written together (those marked "only" when known) or not at all: a section with
// "Weather Time" holds a whole record.

#include "platform/clock.h"
#include "weather/air_quality.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace sky {
class IniFile;
}

namespace sky::app {
struct AppState;
}

namespace sky::storage {

struct DiaryWeather {
    double temperature = 0;                    // °C
    double pressure = 0;                       // hPa
    double humidity = 0;                       // per cent
    double wind_speed = 0;                     // m/s
    double clouds = 0;                         // per cent
    int condition = 0;                         // the service's condition code
    std::string place;                         // full name
    std::int64_t time = 0;                     // Unix seconds of the answer
    std::optional<double> pressure_change_24h; // hPa
    weather::AirQualityValues air;             // today's maxima up to the hour of the record
    friend bool operator==(const DiaryWeather&, const DiaryWeather&) = default;
};

// As every part of the save file, these neither read nor write a file that could not be
// read at start (`s`): a save then changes nothing and reports success, a load finds nothing.

// Writes the record into the day section of `day` (which it creates if need be).
bool diary_weather_save(const std::string& data_dir, const app::AppState& s, const DateTime& day,
                        const DiaryWeather& w);
// Whether the day section of `day` exists, and whether it holds a weather record.
struct DiaryDay {
    bool exists = false;
    bool has_weather = false;
};
DiaryDay diary_day(const std::string& data_dir, const app::AppState& s, const DateTime& day);

// The record of a day section, read from an open file; nothing when the section holds no
// "Weather Time" or a value that is not a number.
std::optional<DiaryWeather> diary_weather_read(const IniFile& ini, const std::string& section);

// The 24-hour pressure change of `now`'s day and the 29 days before, index = days before
// today; nothing for a day without one.
std::array<std::optional<double>, 30> diary_pressure_changes_load(const std::string& data_dir, const app::AppState& s,
                                                                   const DateTime& now);

} // namespace sky::storage

namespace sky::storage {
// The save-file key of a pollen type's maximum, "Weather Pollen Grass".
std::string diary_pollen_key(weather::PollenType t);
inline constexpr const char* kDiaryAirQualityKey = "Weather Air Quality";
} // namespace sky::storage
