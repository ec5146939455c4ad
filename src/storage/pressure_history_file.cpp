#include "storage/pressure_history_file.h"

#include "platform/decimal.h"
#include "platform/ini_file.h"
#include "storage/save_file.h"
#include "weather/weather_text.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace sky::storage {

namespace {

using weather::PressureSample;
using weather::PressureSeries;

std::string line_key(const char* stem, int n) { return std::string(stem) + " " + std::to_string(n); }

// hPa in the shortest form that reads back as the same number ("1013", "1013.25"), so a
// barometer's reading never drifts from save to save.
std::string sample_text(const PressureSample& s)
{
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, s.hpa);
    const std::string hpa = ec == std::errc() ? std::string(buf, end) : weather::decimal_text(s.hpa);
    return std::to_string(s.time) + " " + hpa;
}

// "<integer> <number>" and nothing else.
std::optional<PressureSample> parse_sample(std::string_view text)
{
    const auto space = text.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    PressureSample s;
    const std::string_view t = text.substr(0, space), p = text.substr(space + 1);
    const auto [te, tec] = std::from_chars(t.data(), t.data() + t.size(), s.time);
    if (tec != std::errc() || te != t.data() + t.size() || t.empty()) return std::nullopt;
    const auto hpa = read_decimal(p);
    if (!hpa) return std::nullopt;
    s.hpa = *hpa;
    return s;
}

// A whole number of seconds the file may hold; anything else reads as 0.
std::int64_t whole_seconds(double v)
{
    if (!(v > -9.0e15 && v < 9.0e15) || static_cast<double>(static_cast<std::int64_t>(v)) != v) return 0;
    return static_cast<std::int64_t>(v);
}

} // namespace

std::vector<PressureSample> pressure_lines_read(const IniFile& ini, const std::string& section, const char* stem)
{
    std::vector<PressureSample> out;
    for (int n = 0; n < kHistoryLinesRead; ++n) {
        const std::string key = line_key(stem, n);
        if (!ini.has_key(section, key)) continue;
        if (auto s = parse_sample(ini.read_text(section, key, ""))) out.push_back(*s);
    }
    return out;
}

void pressure_lines_write(IniFile& ini, const std::string& section, const char* stem, const PressureSeries& series)
{
    int n = 0;
    for (const PressureSample& s : series)
        ini.write_text(section, line_key(stem, n++), sample_text(s));
}

weather::PressureForecast pressure_forecast_read(const IniFile& ini, const std::string& section, std::int64_t now)
{
    weather::PressureForecast f;
    const std::int64_t fetched = whole_seconds(ini.read_number(section, "Forecast Time", 0));
    if (fetched <= 0 || fetched > now) return f;
    f.fetched = fetched;
    const std::int64_t offset = whole_seconds(ini.read_number(section, "Forecast Offset", 0));
    f.utc_offset = offset >= -18 * 3600 && offset <= 18 * 3600 ? offset : 0;
    // Forecast steps lie ahead of their answer: the week after it is what they may span.
    f.steps = weather::pressure_series_clean(pressure_lines_read(ini, section, "Forecast"),
                                             fetched + weather::kPressureKeepSeconds);
    return f;
}

void pressure_forecast_write(IniFile& ini, const std::string& section, const weather::PressureForecast& f)
{
    if (f.fetched <= 0) return;
    ini.write_number(section, "Forecast Time", static_cast<double>(f.fetched));
    ini.write_number(section, "Forecast Offset", static_cast<double>(f.utc_offset));
    pressure_lines_write(ini, section, "Forecast", f.steps);
}

weather::PressureHistory pressure_history_load(const std::string& data_dir, const app::AppState& s, std::int64_t now)
{
    if (save_file_blocked(s)) return {};
    IniFile ini(savefile_path(data_dir));
    const std::string ph = kPressureHistorySection, bh = kBarometerHistorySection;
    weather::PressureHistory h;
    h.place = ini.read_text(ph, "Place", "");
    h.service = weather::pressure_series_clean(pressure_lines_read(ini, ph, "Sample"), now);
    h.forecast = pressure_forecast_read(ini, ph, now);
    h.barometer = weather::pressure_series_clean(pressure_lines_read(ini, bh, "Sample"), now);
    return h;
}

bool pressure_history_save(const std::string& data_dir, const app::AppState& s, const weather::PressureHistory& h)
{
    if (save_file_blocked(s)) return true;
    IniFile ini(savefile_path(data_dir));
    const std::string ph = kPressureHistorySection;
    ini.remove_section(ph);
    ini.write_text(ph, "Place", h.place);
    pressure_lines_write(ini, ph, "Sample", h.service);
    pressure_forecast_write(ini, ph, h.forecast);
    return ini.close();
}

bool barometer_history_save(const std::string& data_dir, const app::AppState& s,
                            const weather::PressureSeries& series)
{
    if (save_file_blocked(s)) return true;
    IniFile ini(savefile_path(data_dir));
    const std::string bh = kBarometerHistorySection;
    ini.remove_section(bh);
    pressure_lines_write(ini, bh, "Sample", series);
    return ini.close();
}

} // namespace sky::storage
