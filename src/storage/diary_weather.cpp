#include "storage/diary_weather.h"

#include "platform/decimal.h"
#include "platform/ini_file.h"
#include "storage/save_file.h"
#include "weather/weather_text.h"

#include <cmath>

namespace sky::storage {

namespace {

constexpr const char* kTemperature = "Weather Temperature";
constexpr const char* kPressure = "Weather Pressure";
constexpr const char* kHumidity = "Weather Humidity";
constexpr const char* kWindSpeed = "Weather Wind Speed";
constexpr const char* kClouds = "Weather Clouds";
constexpr const char* kCondition = "Weather Condition";
constexpr const char* kPlace = "Weather Place";
constexpr const char* kTime = "Weather Time";
constexpr const char* kChange = "Weather Pressure Change 24h";

// A number the key holds as text or as a number; nothing for a missing key or a text that
// is not one.
std::optional<double> number_at(const IniFile& ini, const std::string& section, const char* key)
{
    if (!ini.has_key(section, key)) return std::nullopt;
    return read_decimal(ini.read_text(section, key, ""));
}

} // namespace

std::string diary_pollen_key(weather::PollenType t) { return "Weather Pollen " + weather::pollen_type_name(t); }

bool diary_weather_save(const std::string& data_dir, const app::AppState& s, const DateTime& day,
                        const DiaryWeather& w)
{
    if (save_file_blocked(s)) return true;
    using weather::decimal_text;
    IniFile ini(savefile_path(data_dir));
    const std::string section = day_section(day);
    ini.write_text(section, kTemperature, decimal_text(w.temperature));
    ini.write_text(section, kPressure, decimal_text(w.pressure));
    ini.write_text(section, kHumidity, decimal_text(w.humidity));
    ini.write_text(section, kWindSpeed, decimal_text(w.wind_speed));
    ini.write_text(section, kClouds, decimal_text(w.clouds));
    ini.write_number(section, kCondition, w.condition);
    ini.write_text(section, kPlace, w.place);
    ini.write_number(section, kTime, static_cast<double>(w.time));
    // A change known at an earlier Continue but not now would be stale beside this answer.
    if (w.pressure_change_24h)
        ini.write_text(section, kChange, decimal_text(*w.pressure_change_24h));
    else
        ini.remove_key(section, kChange);
    // Likewise a type the service has no data for now: absent, never 0.
    auto write_optional = [&](const std::string& key, const std::optional<double>& v) {
        if (v)
            ini.write_text(section, key, decimal_text(*v));
        else
            ini.remove_key(section, key);
    };
    for (int t = 0; t < weather::kPollenTypes; ++t)
        write_optional(diary_pollen_key(static_cast<weather::PollenType>(t)), w.air.pollen[static_cast<std::size_t>(t)]);
    write_optional(kDiaryAirQualityKey, w.air.aqi);
    return ini.close();
}

DiaryDay diary_day(const std::string& data_dir, const app::AppState& s, const DateTime& day)
{
    if (save_file_blocked(s)) return {};
    const IniFile ini(savefile_path(data_dir));
    const std::string section = day_section(day);
    return {ini.section_exists(section), ini.has_key(section, kTime)};
}

std::optional<DiaryWeather> diary_weather_read(const IniFile& ini, const std::string& section)
{
    const auto time = number_at(ini, section, kTime);
    if (!time) return std::nullopt;
    DiaryWeather w;
    const std::pair<const char*, double*> values[] = {{kTemperature, &w.temperature},
                                                      {kPressure, &w.pressure},
                                                      {kHumidity, &w.humidity},
                                                      {kWindSpeed, &w.wind_speed},
                                                      {kClouds, &w.clouds}};
    for (const auto& [key, field] : values) {
        const auto v = number_at(ini, section, key);
        if (!v) return std::nullopt;
        *field = *v;
    }
    const auto condition = number_at(ini, section, kCondition);
    if (!condition || std::trunc(*condition) != *condition || std::fabs(*condition) > 1e6) return std::nullopt;
    w.condition = static_cast<int>(*condition);
    if (std::trunc(*time) != *time || *time < 0 || *time > 9.0e15) return std::nullopt;
    w.time = static_cast<std::int64_t>(*time);
    w.place = ini.read_text(section, kPlace, "");
    w.pressure_change_24h = number_at(ini, section, kChange);
    for (int t = 0; t < weather::kPollenTypes; ++t)
        w.air.pollen[static_cast<std::size_t>(t)] =
            number_at(ini, section, diary_pollen_key(static_cast<weather::PollenType>(t)).c_str());
    w.air.aqi = number_at(ini, section, kDiaryAirQualityKey);
    return w;
}

std::array<std::optional<double>, 30> diary_pressure_changes_load(const std::string& data_dir, const app::AppState& s,
                                                                   const DateTime& now)
{
    if (save_file_blocked(s)) return {};
    const IniFile ini(savefile_path(data_dir));
    std::array<std::optional<double>, 30> out;
    for (int d = 0; d < static_cast<int>(out.size()); ++d) {
        const std::string section = day_section(now.plus_days(-d));
        if (ini.section_exists(section) && ini.has_key(section, kTime)) out[d] = number_at(ini, section, kChange);
    }
    return out;
}

} // namespace sky::storage
