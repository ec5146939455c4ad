#include "storage/watch_state_file.h"

#include "platform/ini_file.h"
#include "storage/pressure_history_file.h"

#include <cmath>

namespace sky::storage {

namespace {

const std::string kSection = kWatchSection;

std::int64_t seconds_of(double v)
{
    if (!(v > 0 && v < 9.0e15) || std::floor(v) != v) return 0;
    return static_cast<std::int64_t>(v);
}

} // namespace

std::string watch_state_path(const std::string& data_dir)
{
    if (data_dir.empty()) return kWatchFileName;
    return data_dir.back() == '/' ? data_dir + kWatchFileName : data_dir + "/" + kWatchFileName;
}

WatchState watch_state_load(const std::string& data_dir, std::int64_t now, bool* readable)
{
    const IniFile ini(watch_state_path(data_dir));
    if (readable) *readable = ini.unreadable_reason().empty();
    WatchState w;
    w.place = ini.read_text(kSection, "Place", "");
    w.samples = weather::pressure_series_clean(pressure_lines_read(ini, kSection, "Sample"), now);
    w.current_asked = seconds_of(ini.read_number(kSection, "Current Time", 0));
    w.forecast = pressure_forecast_read(ini, kSection, now);
    w.warned.told = seconds_of(ini.read_number(kSection, "Warned Time", 0));
    const double fall = ini.read_number(kSection, "Warned Fall", 0);
    w.warned.fall = std::isfinite(fall) && fall > 0 && fall < 1000 ? fall : 0;
    w.warned.low = seconds_of(ini.read_number(kSection, "Warned Low", 0));
    const double failures = ini.read_number(kSection, "Failures", 0);
    w.failures = failures >= 0 && failures <= 100 ? static_cast<int>(failures) : 0;
    w.retry_at = seconds_of(ini.read_number(kSection, "Retry At", 0));
    return w;
}

bool watch_state_save(const std::string& data_dir, const WatchState& w)
{
    IniFile ini(watch_state_path(data_dir));
    if (!ini.unreadable_reason().empty()) return false;
    ini.remove_section(kSection);
    ini.write_text(kSection, "Place", w.place);
    pressure_lines_write(ini, kSection, "Sample", w.samples);
    ini.write_number(kSection, "Current Time", static_cast<double>(w.current_asked));
    pressure_forecast_write(ini, kSection, w.forecast);
    ini.write_number(kSection, "Warned Time", static_cast<double>(w.warned.told));
    ini.write_number(kSection, "Warned Fall", w.warned.fall);
    ini.write_number(kSection, "Warned Low", static_cast<double>(w.warned.low));
    ini.write_number(kSection, "Failures", w.failures);
    ini.write_number(kSection, "Retry At", static_cast<double>(w.retry_at));
    return ini.close();
}

} // namespace sky::storage
