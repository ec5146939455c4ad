#include "storage/diary.h"

#include "platform/ini_file.h"
#include "storage/save_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace sky::storage {

namespace {

const std::string kSymptoms = "Symptoms";

std::optional<double> number(const IniFile& ini, const std::string& section, const char* key)
{
    const double v = ini.read_number(section, key, std::numeric_limits<double>::quiet_NaN());
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// A decimal number without sign or leading zero, as day_section writes it.
std::optional<int> plain_number(std::string_view s)
{
    if (s.empty() || s.size() > 6 || s.front() == '0') return std::nullopt;
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

} // namespace

int diary_level(double stored)
{
    if (!(stored >= 1 && stored <= 4) || std::trunc(stored) != stored) return 0;
    return static_cast<int>(stored);
}

std::optional<DateTime> day_of_section(const std::string& name)
{
    constexpr std::string_view kYear = "Year: ", kDay = " Day: ";
    const std::string_view s(name);
    if (s.substr(0, kYear.size()) != kYear) return std::nullopt;
    const auto day_at = s.find(kDay);
    if (day_at == std::string_view::npos) return std::nullopt;
    const auto year = plain_number(s.substr(kYear.size(), day_at - kYear.size()));
    const auto day = plain_number(s.substr(day_at + kDay.size()));
    if (!year || !day || *year > 9999 || *day > 366) return std::nullopt;
    const DateTime date = DateTime{*year, 1, 1, 12, 0, 0}.plus_days(*day - 1);
    // The round trip refuses a day 366 of a common year, which would be next year's day 1.
    if (!date.valid() || day_section(date) != name) return std::nullopt;
    return date;
}

Diary diary_load(const std::string& data_dir)
{
    IniFile ini(savefile_path(data_dir));
    Diary diary;
    for (int k = 0; k < app::kSymptomSlots; ++k)
        diary.titles[static_cast<std::size_t>(k)] =
            ini.read_text(kSymptoms, "Symptom Title " + std::to_string(k), "Undefined");
    std::vector<std::pair<int, DiaryDay>> found; // year * 1000 + day of year, the day
    for (const std::string& name : ini.section_names()) {
        const auto date = day_of_section(name);
        if (!date) continue;
        DiaryDay day;
        day.date = *date;
        for (int k = 0; k < app::kSymptomSlots; ++k)
            day.level[static_cast<std::size_t>(k)] =
                diary_level(ini.read_number(name, "Symptom Pain " + std::to_string(k), 0));
        DiaryWeather& w = day.weather;
        w.temperature = number(ini, name, "Weather Temperature");
        w.pressure = number(ini, name, "Weather Pressure");
        w.humidity = number(ini, name, "Weather Humidity");
        w.wind_speed = number(ini, name, "Weather Wind Speed");
        w.clouds = number(ini, name, "Weather Clouds");
        w.condition = number(ini, name, "Weather Condition");
        w.time = number(ini, name, "Weather Time");
        w.pressure_change_24h = number(ini, name, "Weather Pressure Change 24h");
        if (ini.has_key(name, "Weather Place")) w.place = ini.read_text(name, "Weather Place", "");
        const int order = date->year * 1000 + date->day_of_year();
        found.emplace_back(order, std::move(day));
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    diary.days.reserve(found.size());
    for (auto& [order, day] : found) diary.days.push_back(std::move(day));
    return diary;
}

} // namespace sky::storage
