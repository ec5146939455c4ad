// The save file: any file loads without a fault and into the tables' bounds; what the app
// saves from it loads back as the same state, and saving that again writes the same bytes,
// so nothing drifts from save to save.
#include "fuzz_files.h"
#include "platform/ini_file.h"
#include "storage/diary_weather.h"
#include "storage/kept_forecast_file.h"
#include "storage/pressure_history_file.h"
#include "storage/save_file.h"

#include <QtGlobal>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A run whose save file was read at start.
const sky::app::AppState kReadable;

namespace st = sky::storage;
using sky::app::AppState;

const sky::DateTime kToday{2026, 6, 15, 12, 0, 0};
const std::int64_t kNow = sky::utc_seconds(kToday);

// What the app keeps beside its places, route, units and diary: the pressure history and today's weather.
struct Kept {
    AppState state;
    sky::weather::PressureHistory history;
    std::optional<st::DiaryWeather> weather;
    sky::weather::KeptForecast forecast;
};

using sky::fuzz::check;
using sky::fuzz::data_dir;
using sky::fuzz::quiet;

Kept load()
{
    Kept k;
    AppState& s = k.state;
    st::ini_locations_load(data_dir(), s);
    st::ini_travel_load(data_dir(), s);
    st::symptoms_load(data_dir(), s, kToday);
    k.history = st::pressure_history_load(data_dir(), kReadable, kNow);
    k.forecast = st::kept_forecast_load(data_dir(), kReadable, kNow);
    const sky::IniFile ini(st::savefile_path(data_dir()));
    k.weather = st::diary_weather_read(ini, st::day_section(kToday));
    return k;
}

bool save_state(AppState& s)
{
    bool ok = st::ini_locations_save(data_dir(), s);
    ok = st::ini_travel_save(data_dir(), s) && ok;
    // Titles as the app writes them: renamed ones; "Undefined" is what a missing one reads as.
    for (int k = 0; k < sky::app::kSymptomSlots; ++k)
        if (s.symptoms.symptom_title[k] != "Undefined")
            ok = st::symptom_rename(data_dir(), s, k, s.symptoms.symptom_title[k]) && ok;
    std::array<int, sky::app::kSymptomSlots> today{};
    for (int k = 0; k < sky::app::kSymptomSlots; ++k)
        today[k] = s.symptoms.symptom_pain_day[k][0];
    return st::symptoms_save_today(data_dir(), s, today, kToday) && ok;
}

bool save(Kept& k)
{
    bool ok = save_state(k.state);
    ok = st::pressure_history_save(data_dir(), kReadable, k.history) && ok;
    ok = st::barometer_history_save(data_dir(), kReadable, k.history.barometer) && ok;
    if (k.weather) ok = st::diary_weather_save(data_dir(), kReadable, kToday, *k.weather) && ok;
    ok = st::kept_forecast_save(data_dir(), kReadable, k.forecast) && ok;
    return ok;
}

std::string file_text()
{
    std::ifstream in(st::savefile_path(data_dir()), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool same_point(const sky::app::TravelPoint& a, const sky::app::TravelPoint& b)
{
    return a.name == b.name && a.shortname == b.shortname && a.temperature == b.temperature &&
           a.pressure == b.pressure && a.clouds == b.clouds && a.humidity == b.humidity &&
           a.wind_speed == b.wind_speed && a.rain == b.rain && a.snow == b.snow && a.thunderstorm == b.thunderstorm &&
           a.drizzle == b.drizzle && a.mist == b.mist;
}

bool same_history(const sky::weather::PressureHistory& a, const sky::weather::PressureHistory& b)
{
    return a.place == b.place && a.service == b.service && a.barometer == b.barometer &&
           a.forecast.fetched == b.forecast.fetched && a.forecast.utc_offset == b.forecast.utc_offset &&
           a.forecast.steps == b.forecast.steps;
}

bool same_forecast(const sky::weather::KeptForecast& a, const sky::weather::KeptForecast& b)
{
    if (a.place != b.place || a.fetched != b.fetched || a.steps.size() != b.steps.size()) return false;
    for (std::size_t i = 0; i < a.steps.size(); ++i) {
        const auto& x = a.steps[i];
        const auto& y = b.steps[i];
        if (x.time != y.time || x.time_local != y.time_local || x.temp != y.temp || x.pressure != y.pressure ||
            x.humidity != y.humidity || x.wind_speed != y.wind_speed || x.clouds != y.clouds || x.rain != y.rain ||
            x.snow != y.snow || x.thunderstorm != y.thunderstorm || x.drizzle != y.drizzle || x.mist != y.mist)
            return false;
    }
    return true;
}

bool same(const AppState& a, const AppState& b)
{
    const auto& x = a.location_table;
    const auto& y = b.location_table;
    bool eq = a.mainscreen_emptystate_show == b.mainscreen_emptystate_show &&
              a.temperature_units == b.temperature_units && a.windspeed_units == b.windspeed_units &&
              a.location_home == b.location_home && a.locations_count == b.locations_count;
    eq = eq && x.rows == y.rows;
    const auto& t = a.travel;
    const auto& u = b.travel;
    eq = eq && t.travel_home == u.travel_home && t.travel_destination == u.travel_destination &&
         t.travel_locations_count == u.travel_locations_count && same_point(t.home, u.home) &&
         same_point(t.destination, u.destination);
    for (int n = 0; n <= t.travel_locations_count && eq; ++n)
        eq = same_point(t.stopover[n], u.stopover[n]);
    return eq && a.symptoms.symptom_title == b.symptoms.symptom_title &&
           a.symptoms.symptom_pain_day == b.symptoms.symptom_pain_day;
}

bool number_equal(const std::string& a, const std::string& b)
{
    return std::strtod(a.c_str(), nullptr) == std::strtod(b.c_str(), nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qInstallMessageHandler(quiet);
    const std::string path = st::savefile_path(data_dir());
    sky::fuzz::write_input(path, data, size);

    Kept kept_first = load();
    AppState& first = kept_first.state;
    check(first.locations_count >= 0 && first.locations_count < sky::app::kLocationSlots, "place count in range");
    check(first.location_home >= 0 && first.location_home <= first.locations_count, "home index in range");
    check(first.travel.travel_locations_count >= 0 && first.travel.travel_locations_count < sky::app::kTravelStopovers,
          "route count in range");
    check(first.temperature_units == "c" || first.temperature_units == "f", "temperature unit");
    check(first.windspeed_units == "mph" || first.windspeed_units == "kph", "wind unit");
    for (const auto& days : first.symptoms.symptom_pain_day)
        for (const int level : days)
            check(level >= 0 && level <= 4, "pain level in range");

    // A week back from the newest sample (from now, when that is earlier): a sample later
    // than now is kept, as a clock set back must erase nothing.
    for (const auto* series : {&kept_first.history.service, &kept_first.history.barometer}) {
        if (series->empty()) continue;
        const std::int64_t oldest = std::min(series->back().time, kNow) - sky::weather::kPressureKeepSeconds;
        for (std::size_t i = 0; i < series->size(); ++i) {
            const auto& p = (*series)[i];
            check(p.time >= oldest && sky::weather::pressure_plausible(p.hpa),
                  "pressure samples within their week and range");
            check(i == 0 || (*series)[i - 1].time < p.time, "pressure samples oldest first");
        }
    }

    check(kept_first.forecast.fetched <= kNow, "a kept forecast from no later than now");
    check(static_cast<int>(kept_first.forecast.steps.size()) <= st::kKeptForecastStepsRead,
          "kept forecast steps bounded");
    for (const auto& step : kept_first.forecast.steps)
        check(step.ok() && step.temp && *step.temp >= 150 && *step.temp <= 350 && step.pressure &&
                  sky::weather::pressure_plausible(*step.pressure),
              "kept forecast steps plausible");

    check(save(kept_first), "first save");
    Kept kept_second = load();
    AppState& second = kept_second.state;
    // The route's chosen marks are read as numbers: the second load sees the same numbers.
    check(number_equal(first.travel.travel_home, second.travel.travel_home), "route start kept");
    check(number_equal(first.travel.travel_destination, second.travel.travel_destination), "route destination kept");

    // The first save may still round numbers to their stored form; from then on a saved
    // state loads back the same and saving it again writes the same bytes.
    check(save(kept_second), "second save");
    const std::string saved = file_text();
    Kept kept_third = load();
    check(same(second, kept_third.state), "a saved state loads back the same");
    check(same_history(kept_second.history, kept_third.history), "a saved pressure history loads back the same");
    check(kept_second.weather == kept_third.weather, "a saved diary weather loads back the same");
    check(same_forecast(kept_second.forecast, kept_third.forecast), "a saved kept forecast loads back the same");
    check(save(kept_third), "third save");
    check(file_text() == saved, "saving it again writes the same bytes");
    return 0;
}
