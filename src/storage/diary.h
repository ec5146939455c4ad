#pragma once
// The whole diary as the save file holds it: the five titles and every day section, oldest
// first, with each day's levels and the weather recorded beside them. Read for the insight
// and the export, which look at every day rather than the tracker's last 30.

#include "model/app_state.h"
#include "platform/clock.h"
#include "weather/air_quality.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sky {
class IniFile;
}

namespace sky::storage {

// The weather kept with a day, each value only where the section holds it as a number.
struct DayWeather {
    std::optional<double> temperature;         // °C, "Weather Temperature"
    std::optional<double> pressure;            // hPa, "Weather Pressure"
    std::optional<double> humidity;            // %, "Weather Humidity"
    std::optional<double> wind_speed;          // m/s, "Weather Wind Speed"
    std::optional<double> clouds;              // %, "Weather Clouds"
    std::optional<double> condition;           // the service's condition code, "Weather Condition"
    std::optional<std::string> place;          // full name, "Weather Place"
    std::optional<double> time;                // Unix seconds, "Weather Time"
    std::optional<double> pressure_change_24h; // hPa, "Weather Pressure Change 24h"
    // Today's maxima up to the entry: grains/m³ by type ("Weather Pollen Alder" …) and the
    // European index ("Weather Air Quality"); each only where the service had data.
    std::array<std::optional<double>, weather::kPollenTypes> pollen;
    std::optional<double> aqi;
};

struct DiaryEntry {
    DateTime date;                               // the section's calendar day, at noon
    std::array<int, app::kSymptomSlots> level{}; // 0: nothing recorded
    DayWeather weather;

    // What counts as the recorded weather: the record as the app writes it, whole (its
    // "Weather Time" and every number but the pressure change, which is only sometimes known).
    bool has_weather() const
    {
        const DayWeather& w = weather;
        return w.time && w.temperature && w.pressure && w.humidity && w.wind_speed && w.clouds && w.condition;
    }
};

struct Diary {
    std::array<std::string, app::kSymptomSlots> titles; // "Undefined" where none is stored
    std::vector<DiaryEntry> days;                       // oldest first, one per day section
};

// A stored level as the diary counts it: a whole number 1 to 4, anything else nothing (0).
int diary_level(double stored);

// The calendar day a section name stands for: exactly what day_section writes ("Year: 2024
// Day: 45"); any other name, a leading zero, a day 366 in a common year: nullopt.
std::optional<DateTime> day_of_section(const std::string& name);

Diary diary_load(const std::string& data_dir);

// The same in slices, for a screen that reads a year of days without holding up a frame:
// the file is read and parsed on construction, its day sections taken a few at a time.
class DiaryReader {
  public:
    explicit DiaryReader(const std::string& data_dir);
    ~DiaryReader();
    // Takes up to `sections` more sections; true when every one is taken.
    bool step(std::size_t sections);
    bool done() const { return next_ >= names_.size(); }
    // The diary, oldest day first; what is not taken yet is taken first.
    Diary take();

  private:
    std::unique_ptr<IniFile> ini_;
    std::vector<std::string> names_;
    std::size_t next_ = 0;
    Diary diary_;
    std::vector<std::pair<int, DiaryEntry>> found_; // year * 1000 + day of year, the day
};

} // namespace sky::storage
