#include "app/pressure_keeper.h"

#include "app/diary_weather_keeper.h"
#include "app/location_search_controller.h"
#include "app/save_notice.h"
#include "storage/kept_forecast_file.h"
#include "storage/pressure_history_file.h"
#include "storage/save_file.h"
#include "storage/watch_state_file.h"
#include "weather/forecast_panel_hook.h"
#include "weather/forecast_schedule.h"
#include "weather/pressure_alert.h"
#include "weather/weather_decoders.h"

namespace sky::app {

namespace {

constexpr const char* kBarometer = "pressure";

const std::string kNoPlace;

} // namespace

void PressureKeeper::on_create()
{
    persistent = true;
    history_ = storage::pressure_history_load(rt().data_dir(), st(), rt().clock().unix_now());
    forecast_ = storage::kept_forecast_load(rt().data_dir(), st(), rt().clock().unix_now());
    if (history_.forecast.fetched > 0) forecast_asked_ = {history_.place, history_.forecast.fetched};
    take_watch_samples();
    take_home_answer();
    refresh();
    timer[0] = kCheckFrames;
}

const std::string& PressureKeeper::home_name() const
{
    const AppState& s = st();
    return in_location_table(s.location_home) ? s.location_table[s.location_home].location_name : kNoPlace;
}

void PressureKeeper::on_update()
{
    // A panel's forecast is the home place's too, fetched as the user opened it: its answer
    // is heard here as well as by the panel.
    if (on_screen(rt(), ScreenId::rm_main))
        for (const weather::ForecastPanelHook* p : rt().all_of<weather::ForecastPanelHook>())
            if (p->forecast_get() != -1) rt().route_http(p->forecast_get(), *this);
    // Two numbers a frame: a new answer for the home place moves its time.
    const AppState& s = st();
    const int h = s.location_home;
    if (h == seen_home_ && in_location_table(h) && s.location_table[h].location_updated == seen_updated_) return;
    take_home_answer();
}

void PressureKeeper::take_home_answer()
{
    const AppState& s = st();
    const int h = s.location_home;
    seen_home_ = h;
    seen_updated_ = in_location_table(h) ? s.location_table[h].location_updated : -1;
    if (seen_updated_ <= 0) return; // no answer yet
    const std::int64_t now = rt().clock().unix_now();
    const auto& t = s.location_table;
    if (history_.take_answer(t[h].location_name, {seen_updated_, t[h].location_pressure}, now)) save_history();
    refresh();
    diary_weather_fill_today(rt(), history_);
}

void PressureKeeper::take_watch_samples()
{
    const std::string& name = home_name();
    if (name.empty() || storage::save_file_blocked(st())) return;
    const std::int64_t now = rt().clock().unix_now();
    const storage::WatchState kept = storage::watch_state_load(rt().data_dir(), now);
    if (kept.place != name) return; // kept for an earlier home place
    if (!history_.take_kept(name, kept.samples, kept.forecast, now)) return;
    save_history();
    refresh();
}

void PressureKeeper::refresh()
{
    const std::int64_t now = rt().clock().unix_now();
    const std::string& name = home_name();
    arrow_ = weather::pressure_arrow(history_.change_3h(name, now));
    alert_line_ = weather::pressure_alert_line(
        history_.change(name, now, weather::kTrendDaySeconds), history_.outlook(name, now),
        weather::pressure_alert_threshold(st().prefs.pressure_alert), history_.forecast.utc_offset, now);
}

void PressureKeeper::on_timer(int index)
{
    if (index != 0) return;
    if (++checks_ >= kWatchMergeChecks) {
        checks_ = 0;
        take_watch_samples();
    }
    refresh();
    fetch_forecast_when_due();
    timer[0] = kCheckFrames;
}

void PressureKeeper::fetch_forecast_when_due()
{
    const AppState& s = st();
    if (!on_screen(rt(), ScreenId::rm_main) || s.mainscreen_emptystate_show == 1 || !in_location_table(s.location_home)) return;
    // An open panel fetches the forecast itself; its answer is taken instead.
    for (const weather::ForecastPanelHook* p : rt().all_of<weather::ForecastPanelHook>())
        if (p->open()) return;
    const std::int64_t now = rt().clock().unix_now();
    const std::string& name = home_name();
    if (!weather::home_forecast_due(name, forecast_asked_, history_.place, history_.forecast.fetched, now)) return;
    auto* lookup = LocationSearchController::find(rt());
    if (!lookup) return;
    const int id = lookup->forecast_slot(s.location_home);
    if (id == -1) return; // the home place's lookup has not found it yet
    forecast_get_ = id;
    rt().route_http(id, *this);
    forecast_asked_ = {name, now};
}

void PressureKeeper::on_http(const HttpResponse& r)
{
    if (r.id < 0 || r.body.empty()) return;
    bool mine = r.id == forecast_get_;
    if (mine) forecast_get_ = -1;
    // A panel's forecast is the home place's too, fetched as the user opened it.
    if (!mine && on_screen(rt(), ScreenId::rm_main))
        for (weather::ForecastPanelHook* p : rt().all_of<weather::ForecastPanelHook>())
            if (p->forecast_get() == r.id) mine = true;
    if (mine) take_forecast(r);
}

void PressureKeeper::take_forecast(const HttpResponse& r)
{
    const std::int64_t now = rt().clock().unix_now();
    auto* lookup = app::LocationSearchController::find(rt());
    if (!lookup) return;
    const weather::forecast_report steps = lookup->service().forecast_decoded(r, now);
    if (forecast_.take(home_name(), steps, now))
        notice_if_not_saved(st(), storage::kept_forecast_save(rt().data_dir(), st(), forecast_));
    auto f = weather::pressure_forecast_from(steps, now);
    if (f.steps.empty()) return; // an error answer or no forecast: the last one stays
    history_.take_forecast(home_name(), std::move(f));
    save_history();
    refresh();
}

void PressureKeeper::on_sensor(const SensorReading& reading)
{
    if (reading.sensor != kBarometer) return;
    const auto it = reading.values.find(kBarometer);
    if (it == reading.values.end()) return;
    const std::int64_t now = rt().clock().unix_now();
    auto& series = history_.barometer;
    const weather::PressureSample* latest = weather::pressure_latest(series, now);
    const std::int64_t last = latest ? latest->time : -1;
    if (!weather::pressure_series_add(series, {now, it->second}, now)) return;
    barometer_dirty_ = true;
    // A new hour's first reading stores the last hour's; within the hour memory keeps it.
    if (last < 0 || now / weather::kPressureSampleSeconds != last / weather::kPressureSampleSeconds) save_barometer();
}

void PressureKeeper::save_history()
{
    notice_if_not_saved(st(), storage::pressure_history_save(rt().data_dir(), st(), history_));
}

void PressureKeeper::save_barometer()
{
    if (!barometer_dirty_) return;
    barometer_dirty_ = false;
    notice_if_not_saved(st(), storage::barometer_history_save(rt().data_dir(), st(), history_.barometer));
}

void ensure_pressure_keeper(Runtime& rt)
{
    if (!rt.exists<PressureKeeper>()) rt.create<PressureKeeper>(app_of(rt).state.layers.LAYER_debug, 0, 0);
}

} // namespace sky::app
