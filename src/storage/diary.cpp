#include "storage/diary.h"

#include "platform/ini_file.h"
#include "storage/diary_weather.h"
#include "storage/save_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace sky::storage {

namespace {

const std::string kSymptoms = "Symptoms";
const std::array<std::string, app::kSymptomSlots> kPainKeys = {"Symptom Pain 0", "Symptom Pain 1", "Symptom Pain 2",
                                                               "Symptom Pain 3", "Symptom Pain 4"};
const std::string kTemperature = "Weather Temperature", kPressure = "Weather Pressure", kHumidity = "Weather Humidity",
                  kWindSpeed = "Weather Wind Speed", kClouds = "Weather Clouds", kCondition = "Weather Condition",
                  kPlace = "Weather Place", kTime = "Weather Time", kChange = "Weather Pressure Change 24h";

std::optional<double> number(const IniFile& ini, const std::string& section, const std::string& key)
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
    // Calendar arithmetic alone (no time zone: a year of sections is read in one frame).
    const DateTime date = DateTime{*year, 1, 1, 12, 0, 0}.plus_days(*day - 1);
    // The round trip refuses a day 366 of a common year, which would be next year's day 1.
    if (day_section(date) != name) return std::nullopt;
    return date;
}

DiaryReader::DiaryReader(const std::string& data_dir) : ini_(std::make_unique<IniFile>(savefile_path(data_dir)))
{
    for (int k = 0; k < app::kSymptomSlots; ++k)
        diary_.titles[static_cast<std::size_t>(k)] =
            ini_->read_text(kSymptoms, "Symptom Title " + std::to_string(k), "Undefined");
    names_ = ini_->section_names();
}

DiaryReader::~DiaryReader() = default;

bool DiaryReader::step(std::size_t sections)
{
    const IniFile& ini = *ini_;
    for (std::size_t end = std::min(names_.size(), next_ + sections); next_ < end; ++next_) {
        const std::string& name = names_[next_];
        const auto date = day_of_section(name);
        if (!date) continue;
        DiaryEntry day;
        day.date = *date;
        for (int k = 0; k < app::kSymptomSlots; ++k)
            day.level[static_cast<std::size_t>(k)] =
                diary_level(ini.read_number(name, kPainKeys[static_cast<std::size_t>(k)], 0));
        DayWeather& w = day.weather;
        w.temperature = number(ini, name, kTemperature);
        w.pressure = number(ini, name, kPressure);
        w.humidity = number(ini, name, kHumidity);
        w.wind_speed = number(ini, name, kWindSpeed);
        w.clouds = number(ini, name, kClouds);
        w.condition = number(ini, name, kCondition);
        w.time = number(ini, name, kTime);
        w.pressure_change_24h = number(ini, name, kChange);
        for (int t = 0; t < weather::kPollenTypes; ++t)
            w.pollen[static_cast<std::size_t>(t)] =
                number(ini, name, diary_pollen_key(static_cast<weather::PollenType>(t)));
        w.aqi = number(ini, name, kDiaryAirQualityKey);
        if (ini.has_key(name, kPlace)) w.place = ini.read_text(name, kPlace, "");
        found_.emplace_back(date->year * 1000 + date->day_of_year(), std::move(day));
    }
    return done();
}

Diary DiaryReader::take()
{
    while (!step(names_.size())) {
    }
    std::sort(found_.begin(), found_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    diary_.days.clear();
    diary_.days.reserve(found_.size());
    for (auto& [order, day] : found_)
        diary_.days.push_back(std::move(day));
    found_.clear();
    return std::move(diary_);
}

Diary diary_load(const std::string& data_dir) { return DiaryReader(data_dir).take(); }

} // namespace sky::storage
