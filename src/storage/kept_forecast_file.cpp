#include "storage/kept_forecast_file.h"

#include "platform/decimal.h"
#include "platform/ini_file.h"
#include "storage/save_file.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace sky::storage {

namespace {

constexpr int kFields = 12;

std::string step_key(int n) { return "Step " + std::to_string(n); }

// The shortest form that reads back as the same number, so nothing drifts from save to save.
std::string number_text(double v)
{
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

std::optional<std::array<double, kFields>> parse_numbers(std::string_view text)
{
    std::array<double, kFields> out{};
    std::size_t at = 0;
    for (int i = 0; i < kFields; ++i) {
        if (i > 0) {
            if (at >= text.size() || text[at] != ' ') return std::nullopt;
            ++at;
        }
        const auto v = read_decimal_at(text, at);
        if (!v) return std::nullopt;
        out[static_cast<std::size_t>(i)] = *v;
    }
    if (at != text.size()) return std::nullopt;
    return out;
}

bool whole(double v) { return v > -9.0e15 && v < 9.0e15 && std::floor(v) == v; }

// A step as the decoder would have given it, or nothing for a line no answer could hold.
std::optional<weather::weather_report> step_from(const std::array<double, kFields>& n)
{
    const double time = n[0], offset = n[1], kelvin = n[2], hpa = n[3], humidity = n[4], wind = n[5], clouds = n[6];
    if (!whole(time) || time <= 0 || !whole(offset) || std::abs(offset) > 18 * 3600) return std::nullopt;
    if (kelvin < 150 || kelvin > 350 || hpa < 800 || hpa > 1100 || humidity < 0 || humidity > 100 || wind < 0 ||
        wind > 150 || clouds < 0 || clouds > 100)
        return std::nullopt;
    for (int i = 7; i < kFields; ++i)
        if (n[static_cast<std::size_t>(i)] < 0 || n[static_cast<std::size_t>(i)] > 10) return std::nullopt;
    weather::weather_report r;
    r.status = 1;
    r.time = static_cast<std::int64_t>(time);
    r.time_local = *r.time + static_cast<std::int64_t>(offset);
    r.temp = kelvin;
    r.pressure = hpa;
    r.humidity = humidity;
    r.wind_speed = wind;
    r.clouds = clouds;
    r.rain = n[7];
    r.snow = n[8];
    r.thunderstorm = n[9];
    r.drizzle = n[10];
    r.mist = n[11];
    return r;
}

} // namespace

weather::KeptForecast kept_forecast_load(const std::string& data_dir, const app::AppState& s, std::int64_t now)
{
    if (save_file_blocked(s)) return {};
    const IniFile ini(savefile_path(data_dir));
    const std::string sec = kKeptForecastSection;
    weather::KeptForecast f;
    const double fetched = ini.read_number(sec, "Time", 0);
    const std::string place = ini.read_text(sec, "Place", "");
    if (!whole(fetched) || fetched <= 0 || fetched > static_cast<double>(now) || place.empty()) return {};
    for (int n = 0; n < kKeptForecastStepsRead; ++n) {
        const std::string key = step_key(n);
        if (!ini.has_key(sec, key)) continue;
        if (auto numbers = parse_numbers(ini.read_text(sec, key, "")))
            if (auto step = step_from(*numbers)) f.steps.push_back(*step);
    }
    if (f.steps.empty()) return {};
    f.place = place;
    f.fetched = static_cast<std::int64_t>(fetched);
    return f;
}

bool kept_forecast_save(const std::string& data_dir, const app::AppState& s, const weather::KeptForecast& f)
{
    if (save_file_blocked(s)) return true;
    IniFile ini(savefile_path(data_dir));
    const std::string sec = kKeptForecastSection;
    ini.remove_section(sec);
    if (f.steps.empty()) return ini.close();
    ini.write_text(sec, "Place", f.place);
    ini.write_number(sec, "Time", static_cast<double>(f.fetched));
    int n = 0;
    for (const weather::weather_report& r : f.steps) {
        if (n >= kKeptForecastStepsRead) break;
        if (!r.time || !r.temp || !r.pressure || !r.humidity || !r.wind_speed || !r.clouds) continue;
        const std::int64_t offset = r.time_local ? *r.time_local - *r.time : 0;
        std::string line = std::to_string(*r.time) + " " + std::to_string(offset);
        for (const double v : {*r.temp, *r.pressure, *r.humidity, *r.wind_speed, *r.clouds, r.rain, r.snow,
                               r.thunderstorm, r.drizzle, r.mist})
            line += " " + number_text(v);
        ini.write_text(sec, step_key(n++), line);
    }
    return ini.close();
}

} // namespace sky::storage
