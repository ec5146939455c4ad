#include "watch/watch_run.h"

#include "model/app_state.h"
#include "platform/caching_http_client.h"
#include "platform/service_config.h"
#include "storage/save_file.h"
#include "storage/watch_state_file.h"
#include "weather/forecast_schedule.h"
#include "weather/pressure_alert.h"
#include "weather/pressure_warning.h"
#include "weather/weather_decoders.h"
#include "weather/weather_provider.h"
#include "weather/weather_service.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace sky::watch {

namespace {

// The app's rules, kept across the watcher's separate runs: a current weather once a
// clock hour (one sample an hour), a forecast every 3 hours.
constexpr std::int64_t kHour = 3600;

bool asked_this_hour(std::int64_t asked, std::int64_t now)
{
    return asked > 0 && asked <= now && asked / kHour == now / kHour;
}

bool forecast_fresh(const storage::WatchState& w, std::int64_t now)
{
    return w.forecast.fetched > 0 && weather::forecast_still_fresh(w.forecast.fetched, now);
}

// One ask and its answer, through the event loop; nothing when none came.
std::optional<HttpResponse> await(WatchDevices& d, int id)
{
    if (id == -1) return std::nullopt;
    for (int turn = 0; turn < kAnswerWaitTurns; ++turn) {
        for (HttpResponse& r : d.http.take_completed())
            if (r.id == id) return std::move(r);
        if (d.wait) d.wait();
    }
    return std::nullopt;
}

bool answered_ok(const std::optional<HttpResponse>& r)
{
    return r && r->client_status == HttpClientStatus::ok && r->http_status == 200 && !r->body.empty();
}

// A failed ask pauses the next ones as the app's HTTP layer would, a 429's Retry-After
// included; the pause is kept in the watcher's own file across runs.
void back_off(storage::WatchState& w, const std::optional<HttpResponse>& r, std::int64_t now)
{
    w.failures = std::min(w.failures + 1, 100);
    std::int64_t pause = CachingHttpClient::pause_after(w.failures);
    if (r && r->retry_after_s > 0)
        pause = std::max<std::int64_t>(pause, std::min(r->retry_after_s, CachingHttpClient::kLongestRetryAfterSeconds));
    w.retry_at = now + pause;
}

std::string short_name(const app::LocationTable& t, int home)
{
    if (!t[home].location_shortname.empty()) return t[home].location_shortname;
    const std::string& full = t[home].location_name;
    return full.substr(0, full.find(','));
}

} // namespace

std::string_view watch_end_text(WatchEnd e)
{
    switch (e) {
    case WatchEnd::told:
        return "a coming pressure fall was told";
    case WatchEnd::nothing_due:
        return "no pressure fall to tell";
    case WatchEnd::quiet_hours:
        return "quiet hours: nothing told";
    case WatchEnd::alert_off:
        return "the pressure alert is off: nothing told";
    case WatchEnd::app_open:
        return "the app is open: it tells the pressure itself";
    case WatchEnd::unreadable:
        return "the save file cannot be read: nothing done";
    case WatchEnd::switched_off:
        return "\"Warn me while closed\" is off: nothing done";
    case WatchEnd::no_place:
        return "no home place yet: nothing done";
    case WatchEnd::place_unknown:
        return "the home place was not found: nothing done";
    case WatchEnd::no_service:
        return "no weather service configured: nothing done";
    case WatchEnd::service_failed:
        return "the weather service failed: nothing told";
    case WatchEnd::backing_off:
        return "waiting before asking the weather service again";
    case WatchEnd::not_told:
        return "the notification could not be sent";
    case WatchEnd::not_stored:
        return "the watcher's file could not be written";
    }
    return "";
}

std::string watch_body(std::string_view place, std::string_view fall_line)
{
    std::string line(fall_line);
    if (!line.empty() && line[0] >= 'A' && line[0] <= 'Z') line[0] = static_cast<char>(line[0] - 'A' + 'a');
    return std::string(place) + ": " + line;
}

WatchEnd watch_run(const WatchPaths& paths, WatchDevices& d)
{
    // The app, while open, keeps the pressure and tells a fall on its own screen; its
    // files are its own then.
    if (d.app_open && d.app_open()) return WatchEnd::app_open;

    if (!storage::save_file_unreadable_reason(paths.data_dir).empty()) return WatchEnd::unreadable;
    // AppState is large (50 places and their texts): kept off the stack.
    auto s = std::make_unique<app::AppState>();
    storage::ini_locations_load(paths.data_dir, *s);
    storage::ini_preferences_load(paths.data_dir, *s);
    const int home = s->location_home;
    const auto& table = s->location_table;
    if (s->mainscreen_emptystate_show == 1 || home < 0 || home >= app::kLocationSlots ||
        table[home].location_name.empty())
        return WatchEnd::no_place;
    const std::string& place = table[home].location_name;
    // The timer may outlive the setting (switched off while the manager could not be
    // reached, or enabled by hand): the setting decides.
    if (!s->prefs.background_warning) return WatchEnd::switched_off;

    const std::int64_t now = d.clock.unix_now();
    bool readable = true;
    storage::WatchState w = storage::watch_state_load(paths.data_dir, now, &readable);
    if (!readable) return WatchEnd::unreadable;
    if (w.place != place) {
        // Another home place: its pressure starts afresh.
        w = storage::WatchState{};
        w.place = place;
    }

    const ServiceConfig config = ServiceConfig::load(paths.config_dir, paths.config_defaults);
    // The app's own choice of service: the keyed one with a key, the keyless one without.
    const std::string& base = weather::keyless_weather(config) ? config.open_meteo_base_url : config.weather_base_url;
    if (!weather::weather_requests_possible(config) || base.empty()) return WatchEnd::no_service;
    const bool want_current = !asked_this_hour(w.current_asked, now);
    const bool want_forecast = !forecast_fresh(w, now);
    if ((want_current || want_forecast) && w.retry_at > now) return WatchEnd::backing_off;

    weather::WeatherService service(d.http, config);
    service.weather_init(config.weather_key);
    const auto fail = [&](const std::optional<HttpResponse>& r) {
        back_off(w, r, now);
        return storage::watch_state_save(paths.data_dir, w) ? WatchEnd::service_failed : WatchEnd::not_stored;
    };

    if (want_current || want_forecast) {
        const auto found = await(d, service.geoid_searchbyname_limit(place, 1));
        if (!answered_ok(found)) return fail(found);
        const auto matches = weather::geoid_searchbyname_decode(found->body);
        if (!matches) return fail(found);
        if (matches->empty() || matches->front().geoid.empty()) return WatchEnd::place_unknown;
        const std::string geoid = matches->front().geoid;
        if (service.no_weather_for(geoid)) return WatchEnd::place_unknown;

        storage::WatchState next = w;
        if (want_current) {
            const auto r = await(d, service.weather_bygeoid(geoid));
            if (!answered_ok(r)) return fail(r);
            const weather::weather_report current = service.current_decoded(*r);
            if (!current.ok() || !current.pressure || !weather::pressure_plausible(*current.pressure)) return fail(r);
            weather::pressure_series_add(next.samples, {now, *current.pressure}, now);
            next.current_asked = now;
        }
        if (want_forecast) {
            const auto r = await(d, service.weather_forecast_bygeoid(geoid));
            if (!answered_ok(r)) return fail(r);
            auto f = weather::pressure_forecast_from(service.forecast_decoded(*r, now), now);
            if (f.steps.empty()) return fail(r);
            next.forecast = std::move(f);
        }
        next.failures = 0;
        next.retry_at = 0;
        w = std::move(next);
    }

    WatchEnd end = WatchEnd::nothing_due;
    const auto threshold = weather::pressure_alert_threshold(s->prefs.pressure_alert);
    const auto coming = weather::pressure_outlook(w.forecast, now);
    if (!threshold) {
        end = WatchEnd::alert_off;
    } else if (d.app_open && d.app_open()) {
        end = WatchEnd::app_open; // started while this run asked
    } else if (weather::quiet_hour(d.clock.now().hour)) {
        end = WatchEnd::quiet_hours;
    } else if (weather::pressure_warning_due(coming, threshold, w.warned, now)) {
        DesktopNotification n;
        n.summary = kWarningSummary;
        n.body = watch_body(short_name(table, home), weather::pressure_fall_line(*coming, w.forecast.utc_offset, now));
        n.category = kWarningCategory;
        if (d.notifier.notify(n)) {
            w.warned = {now, -coming->change, coming->at};
            end = WatchEnd::told;
        } else {
            end = WatchEnd::not_told;
        }
    }
    if (!storage::watch_state_save(paths.data_dir, w)) return WatchEnd::not_stored;
    return end;
}

} // namespace sky::watch
