#include "storage/save_file.h"

#include "platform/ini_file.h"
#include "weather/weather_text.h"

#include <QtGlobal>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace sky::storage {

namespace {

using app::AppState;
using app::kLocationSlots;
using app::kSymptomDays;
using app::kSymptomSlots;
using app::kTravelStopovers;
using app::TravelPoint;

const std::string kGeneral = "General";
const std::string kUnits = "Units";
const std::string kLocation = "Location";
const std::string kSymptoms = "Symptoms";
const std::string kTravel = "Travel";
const std::string kPreferences = "Preferences";
const std::string kUndefined = "Undefined";

using weather::decimal_text;

// Counts and indices: anything outside int range (or not finite) is 0; fractions are cut.
int to_int(double v)
{
    if (!(v > -2147483648.0 && v < 2147483648.0)) return 0;
    return static_cast<int>(v);
}

// A number read from a key that is written back as text: whole numbers without a point,
// others in the shortest form that reads back as the same number, so that repeated saves
// never drift ("0.004" stays "0.004", where two decimals would turn it into "0.00", then "0").
std::string number_as_text(double v)
{
    if (!std::isfinite(v) || std::floor(v) == v) return decimal_text(v);
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : decimal_text(v);
}

int to_flag(double v) { return v != 0 ? 1 : 0; }

// A time in Unix seconds: anything not a whole, non-negative count within 64 bits (a
// hand-edited 1e300, a fraction, a negative) is 0, "never".
std::int64_t to_unix_seconds(double v)
{
    if (!(v >= 0 && v < 9.0e18) || std::trunc(v) != v) return 0;
    return static_cast<std::int64_t>(v);
}

// A pain level, 0 to 4. Anything else (a hand-edited 7, -7 or 1.5) is no level at all, 0:
// held to the scale it would show, and be saved back, as a level nobody chose.
int to_level(double v)
{
    if (!(v >= 0 && v <= 4) || std::trunc(v) != v) return 0;
    return static_cast<int>(v);
}

std::string slot_key(const char* stem, int n) { return std::string(stem) + " " + std::to_string(n); }

// The twelve field words of a place, in file order.
constexpr const char* kWords[12] = {"Name", "Shortname", "Temperature", "Pressure", "Clouds", "Humidity",
                                    "Wind Speed", "Rain", "Snow", "Thunderstorm", "Drizzle", "Mist"};
enum Word { kName, kShortname, kTemperature, kPressure, kClouds, kHumidity, kWindSpeed, kRain, kSnow,
            kThunderstorm, kDrizzle, kMist };

// "Location Home Name" for a named point, "Location Name 3" for stopover 3.
std::string point_key(const std::string& prefix, int stopover, Word w)
{
    if (stopover < 0) return prefix + " " + kWords[w];
    return std::string("Location ") + kWords[w] + " " + std::to_string(stopover);
}

void read_slot(const IniFile& ini, app::LocationTable& t, int n)
{
    auto key = [n](Word w) { return std::string("Location ") + kWords[w] + " " + std::to_string(n); };
    const app::PlaceRecord d;
    app::PlaceRecord& p = t[n];
    p.location_name = ini.read_text(kLocation, key(kName), d.location_name);
    p.location_shortname = ini.read_text(kLocation, key(kShortname), d.location_shortname);
    p.location_temperature = ini.read_number(kLocation, key(kTemperature), 0);
    p.location_pressure = ini.read_number(kLocation, key(kPressure), 0);
    p.location_clouds = ini.read_number(kLocation, key(kClouds), 0);
    p.location_humidity = ini.read_number(kLocation, key(kHumidity), 0);
    p.location_wind_speed = ini.read_number(kLocation, key(kWindSpeed), 0);
    p.location_rain = to_flag(ini.read_number(kLocation, key(kRain), 0));
    p.location_snow = to_flag(ini.read_number(kLocation, key(kSnow), 0));
    p.location_thunderstorm = to_flag(ini.read_number(kLocation, key(kThunderstorm), 0));
    p.location_drizzle = to_flag(ini.read_number(kLocation, key(kDrizzle), 0));
    p.location_mist = to_flag(ini.read_number(kLocation, key(kMist), 0));
    p.location_updated = to_unix_seconds(ini.read_number(kLocation, slot_key("Location Updated", n), 0));
}

// Names as text, weather values as decimal text; flags as numbers, or as text "0"/"1".
void write_slot(IniFile& ini, const app::LocationTable& t, int n, bool flags_as_text)
{
    auto key = [n](Word w) { return std::string("Location ") + kWords[w] + " " + std::to_string(n); };
    const app::PlaceRecord& p = t[n];
    ini.write_text(kLocation, key(kName), p.location_name);
    ini.write_text(kLocation, key(kShortname), p.location_shortname);
    ini.write_text(kLocation, key(kTemperature), decimal_text(p.location_temperature));
    ini.write_text(kLocation, key(kPressure), decimal_text(p.location_pressure));
    ini.write_text(kLocation, key(kClouds), decimal_text(p.location_clouds));
    ini.write_text(kLocation, key(kHumidity), decimal_text(p.location_humidity));
    ini.write_text(kLocation, key(kWindSpeed), decimal_text(p.location_wind_speed));
    const std::pair<Word, int> flags[] = {{kRain, p.location_rain}, {kSnow, p.location_snow},
                                          {kThunderstorm, p.location_thunderstorm},
                                          {kDrizzle, p.location_drizzle}, {kMist, p.location_mist}};
    for (const auto& [w, v] : flags) {
        if (flags_as_text) ini.write_text(kLocation, key(w), v ? "1" : "0");
        else ini.write_number(kLocation, key(w), v ? 1 : 0);
    }
    ini.write_number(kLocation, slot_key("Location Updated", n), static_cast<double>(p.location_updated));
}

void read_point(const IniFile& ini, const std::string& prefix, int stopover, TravelPoint& p)
{
    auto key = [&](Word w) { return point_key(prefix, stopover, w); };
    p.name = ini.read_text(kTravel, key(kName), "");
    p.shortname = ini.read_text(kTravel, key(kShortname), "");
    p.temperature = ini.read_text(kTravel, key(kTemperature), "0");
    p.pressure = ini.read_text(kTravel, key(kPressure), "0");
    p.clouds = ini.read_text(kTravel, key(kClouds), "0");
    p.humidity = ini.read_text(kTravel, key(kHumidity), "0");
    p.wind_speed = ini.read_text(kTravel, key(kWindSpeed), "0");
    p.rain = to_flag(ini.read_number(kTravel, key(kRain), 0));
    p.snow = to_flag(ini.read_number(kTravel, key(kSnow), 0));
    p.thunderstorm = to_flag(ini.read_number(kTravel, key(kThunderstorm), 0));
    p.drizzle = to_flag(ini.read_number(kTravel, key(kDrizzle), 0));
    p.mist = to_flag(ini.read_number(kTravel, key(kMist), 0));
}

void write_point(IniFile& ini, const std::string& prefix, int stopover, const TravelPoint& p)
{
    auto key = [&](Word w) { return point_key(prefix, stopover, w); };
    ini.write_text(kTravel, key(kName), p.name);
    ini.write_text(kTravel, key(kShortname), p.shortname);
    ini.write_text(kTravel, key(kTemperature), p.temperature);
    ini.write_text(kTravel, key(kPressure), p.pressure);
    ini.write_text(kTravel, key(kClouds), p.clouds);
    ini.write_text(kTravel, key(kHumidity), p.humidity);
    ini.write_text(kTravel, key(kWindSpeed), p.wind_speed);
    ini.write_number(kTravel, key(kRain), p.rain ? 1 : 0);
    ini.write_number(kTravel, key(kSnow), p.snow ? 1 : 0);
    ini.write_number(kTravel, key(kThunderstorm), p.thunderstorm ? 1 : 0);
    ini.write_number(kTravel, key(kDrizzle), p.drizzle ? 1 : 0);
    ini.write_number(kTravel, key(kMist), p.mist ? 1 : 0);
}

bool in_table(int i, int size) { return i >= 0 && i < size; }

// A save file that could not be read at start is neither read nor written for the rest of
// the run: the app goes on with what it holds, the file stays as it is. Saves skipped so
// report success, since the start's notice has already said that changes are not saved.

std::string read_path(const std::string& data_dir, const AppState& s)
{
    return save_file_blocked(s) ? std::string() : savefile_path(data_dir); // no path: reads as empty
}

} // namespace

std::string savefile_path(const std::string& data_dir)
{
    if (data_dir.empty()) return kSaveFileName;
    return data_dir.back() == '/' ? data_dir + kSaveFileName : data_dir + "/" + kSaveFileName;
}

std::string save_file_unreadable_reason(const std::string& data_dir)
{
    const IniFile ini(savefile_path(data_dir));
    return ini.unreadable_reason();
}

std::string day_section(const DateTime& date)
{
    return "Year: " + std::to_string(date.year) + " Day: " + std::to_string(date.day_of_year());
}

void ini_locations_load(const std::string& data_dir, AppState& s)
{
    IniFile ini(read_path(data_dir, s));
    s.mainscreen_emptystate_show = ini.read_text(kGeneral, "HaveUsed", "false") == "false" ? 1 : 0;
    // Only the two known units. Any other stored text counts as the second of its pair, as
    // every screen reads it ("Fahrenheit", "kph"), and a switch makes it the first.
    s.temperature_units = ini.read_text(kUnits, "Temperature", "c") == "c" ? "c" : "f";
    s.windspeed_units = ini.read_text(kUnits, "Windspeed", "mph") == "mph" ? "mph" : "kph";

    const int stored_count = to_int(ini.read_number(kLocation, "Locations Count", 0));
    const int count = std::clamp(stored_count, 0, kLocationSlots - 1);
    if (count != stored_count) qWarning("savefile: Locations Count %d out of range, using %d", stored_count, count);
    s.locations_count = count;
    const int stored_home = to_int(ini.read_number(kLocation, "Location Home", 0));
    s.location_home = stored_home >= 0 && stored_home <= count ? stored_home : 0;
    if (s.location_home != stored_home) qWarning("savefile: Location Home %d out of range, using 0", stored_home);

    if (stored_count < 0) return; // a negative count loads no slot
    for (int n = 0; n <= count; ++n) read_slot(ini, s.location_table, n);
}

bool ini_locations_save(const std::string& data_dir, const AppState& s)
{
    if (save_file_blocked(s)) return true;
    IniFile ini(savefile_path(data_dir));
    const int count = std::clamp(s.locations_count, 0, kLocationSlots - 1);
    const int home = s.location_home >= 0 && s.location_home <= count ? s.location_home : 0;
    ini.write_text(kGeneral, "HaveUsed", "true");
    ini.write_number(kLocation, "Location Home", home);
    ini.write_number(kLocation, "Locations Count", count);
    ini.write_text(kUnits, "Temperature", s.temperature_units);
    ini.write_text(kUnits, "Windspeed", s.windspeed_units);
    for (int n = 0; n <= count; ++n) write_slot(ini, s.location_table, n, false);
    return ini.close();
}

void ini_travel_load(const std::string& data_dir, AppState& s)
{
    IniFile ini(read_path(data_dir, s));
    auto& t = s.travel;
    // Written as short names, read as numbers: a name reads as 0, "not chosen".
    t.travel_home = number_as_text(ini.read_number(kTravel, "Location Home", 0));
    t.travel_destination = number_as_text(ini.read_number(kTravel, "Location Destination", 0));
    const int stored_count = to_int(ini.read_number(kTravel, "Locations Count", 0));
    const int count = std::clamp(stored_count, 0, kTravelStopovers - 1);
    if (count != stored_count) qWarning("savefile: Travel Locations Count %d out of range, using %d", stored_count, count);
    t.travel_locations_count = count;
    read_point(ini, "Location Home", -1, t.home);
    read_point(ini, "Location Destination", -1, t.destination);
    if (stored_count < 0) return;
    for (int n = 0; n <= count; ++n) read_point(ini, {}, n, t.stopover[n]);
}

bool ini_travel_save(const std::string& data_dir, const AppState& s)
{
    if (save_file_blocked(s)) return true;
    IniFile ini(savefile_path(data_dir));
    const auto& t = s.travel;
    const int count = std::clamp(t.travel_locations_count, 0, kTravelStopovers - 1);
    ini.write_text(kTravel, "Location Home", t.travel_home);
    ini.write_text(kTravel, "Location Destination", t.travel_destination);
    ini.write_number(kTravel, "Locations Count", count);
    write_point(ini, "Location Home", -1, t.home);
    write_point(ini, "Location Destination", -1, t.destination);
    for (int n = 0; n <= count; ++n) write_point(ini, {}, n, t.stopover[n]);
    return ini.close();
}

bool ini_have_used_save(const std::string& data_dir, AppState& s)
{
    s.mainscreen_emptystate_show = 0;
    if (save_file_blocked(s)) return true;
    IniFile ini(savefile_path(data_dir));
    ini.write_text(kGeneral, "HaveUsed", "true");
    return ini.close();
}

bool ini_home_slot_save(const std::string& data_dir, const AppState& s)
{
    if (save_file_blocked(s)) return true;
    if (!in_table(s.location_home, kLocationSlots)) return false;
    IniFile ini(savefile_path(data_dir));
    write_slot(ini, s.location_table, s.location_home, true);
    return ini.close();
}

bool ini_new_slot_save(const std::string& data_dir, const AppState& s)
{
    if (save_file_blocked(s)) return true;
    const int n = s.locations_count;
    if (!in_table(n, kLocationSlots)) return false;
    IniFile ini(savefile_path(data_dir));
    const auto& t = s.location_table;
    ini.write_text(kLocation, slot_key("Location Shortname", n), t[n].location_shortname);
    ini.write_text(kLocation, slot_key("Location Temperature", n), decimal_text(t[n].location_temperature));
    ini.write_text(kLocation, slot_key("Location Pressure", n), decimal_text(t[n].location_pressure));
    return ini.close();
}

bool ini_travel_remove(const std::string& data_dir, const AppState& s)
{
    if (save_file_blocked(s)) return true;
    IniFile ini(savefile_path(data_dir));
    ini.remove_section(kTravel);
    return ini.close();
}

bool ini_units_save(const std::string& data_dir, const AppState& s)
{
    if (save_file_blocked(s)) return true;
    IniFile ini(savefile_path(data_dir));
    ini.write_text(kUnits, "Temperature", s.temperature_units);
    ini.write_text(kUnits, "Windspeed", s.windspeed_units);
    return ini.close();
}

void ini_preferences_load(const std::string& data_dir, AppState& s)
{
    IniFile ini(read_path(data_dir, s));
    app::Preferences p;
    p.reduced_motion = ini.read_text(kPreferences, "Reduced Motion", "false") == "true";
    p.reduced_motion_follows_desktop = !ini.has_key(kPreferences, "Reduced Motion");
    const std::string alert = ini.read_text(kPreferences, "Pressure Alert", p.pressure_alert);
    for (const char* v : {"off", "3", "5", "8"})
        if (alert == v) p.pressure_alert = alert;
    p.graph_pressure = ini.read_text(kPreferences, "Graph Pressure", "false") == "true";
    p.background_warning = ini.read_text(kPreferences, "Background Warning", "false") == "true";
    s.prefs = p;
}

bool ini_preferences_save(const std::string& data_dir, const AppState& s)
{
    if (save_file_blocked(s)) return true;
    IniFile ini(savefile_path(data_dir));
    if (!s.prefs.reduced_motion_follows_desktop)
        ini.write_text(kPreferences, "Reduced Motion", s.prefs.reduced_motion ? "true" : "false");
    ini.write_text(kPreferences, "Pressure Alert", s.prefs.pressure_alert);
    ini.write_text(kPreferences, "Graph Pressure", s.prefs.graph_pressure ? "true" : "false");
    ini.write_text(kPreferences, "Background Warning", s.prefs.background_warning ? "true" : "false");
    return ini.close();
}

bool ini_delete_all(const std::string& data_dir, const AppState& s)
{
    if (save_file_blocked(s)) return true;
    IniFile ini(savefile_path(data_dir));
    for (const auto* name : {&kGeneral, &kLocation, &kSymptoms, &kTravel}) ini.remove_section(*name);
    // The watcher would go on asking for a place that is no longer kept.
    ini.write_text(kPreferences, "Background Warning", "false");
    return ini.close();
}

bool symptoms_install_titles(const std::string& data_dir, const AppState& s)
{
    if (save_file_blocked(s)) return true;
    std::error_code ec;
    if (std::filesystem::exists(savefile_path(data_dir), ec) || ec) return true;
    IniFile ini(savefile_path(data_dir));
    for (int k = 0; k < kSymptomSlots; ++k) ini.write_text(kSymptoms, slot_key("Symptom Title", k), s.symptoms.symptom_title[k]);
    return ini.close();
}

void symptoms_load(const std::string& data_dir, AppState& s, const DateTime& now)
{
    IniFile ini(read_path(data_dir, s));
    auto& sy = s.symptoms;
    for (int k = 0; k < kSymptomSlots; ++k) sy.symptom_title[k] = ini.read_text(kSymptoms, slot_key("Symptom Title", k), kUndefined);
    for (int d = 0; d < kSymptomDays; ++d) {
        const std::string day = day_section(now.plus_days(-d));
        const bool exists = ini.section_exists(day);
        for (int k = 0; k < kSymptomSlots; ++k)
            sy.symptom_pain_day[k][d] = exists ? to_level(ini.read_number(day, slot_key("Symptom Pain", k), 0)) : 0;
    }
}

bool symptoms_save_today(const std::string& data_dir, AppState& s, const std::array<int, app::kSymptomSlots>& levels,
                         const DateTime& now)
{
    if (save_file_blocked(s)) {
        for (int k = 0; k < kSymptomSlots; ++k) s.symptoms.symptom_pain_day[k][0] = levels[k];
        return true;
    }
    IniFile ini(savefile_path(data_dir));
    const std::string day = day_section(now);
    for (int k = 0; k < kSymptomSlots; ++k) {
        s.symptoms.symptom_pain_day[k][0] = levels[k];
        ini.write_number(day, slot_key("Symptom Pain", k), levels[k]);
    }
    return ini.close();
}

bool symptom_rename(const std::string& data_dir, AppState& s, int k, const std::string& text)
{
    if (!in_table(k, kSymptomSlots)) return false;
    s.symptoms.symptom_title[k] = text;
    if (save_file_blocked(s)) return true;
    IniFile ini(savefile_path(data_dir));
    ini.write_text(kSymptoms, slot_key("Symptom Title", k), text);
    return ini.close();
}

bool symptom_delete(const std::string& data_dir, AppState& s, int k, const DateTime& now)
{
    if (!in_table(k, kSymptomSlots)) return false;
    s.symptoms.symptom_title[k] = kUndefined;
    if (save_file_blocked(s)) {
        for (int d = 0; d < kSymptomDays; ++d) s.symptoms.symptom_pain_day[k][d] = 0;
        return true;
    }
    IniFile ini(savefile_path(data_dir));
    ini.write_text(kSymptoms, slot_key("Symptom Title", k), kUndefined);
    // Today and the 30 days before: one day more than memory holds.
    for (int d = 0; d <= kSymptomDays; ++d) {
        const std::string day = day_section(now.plus_days(-d));
        if (!ini.section_exists(day)) continue;
        ini.write_number(day, slot_key("Symptom Pain", k), 0);
        if (d < kSymptomDays) s.symptoms.symptom_pain_day[k][d] = 0;
    }
    return ini.close();
}

} // namespace sky::storage
