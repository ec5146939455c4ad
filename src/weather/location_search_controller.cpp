#include "weather/location_search_controller.h"

#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/decimal.h"
#include "weather/weather_decoders.h"

#include <algorithm>

namespace sky::weather {

namespace {

using app::kLocationSlots;

// Slot passes never reach past the table, whatever the count says.
int last_slot(int locations_count) { return std::clamp(locations_count, 0, kLocationSlots - 1); }

bool in_table(int i) { return i >= 0 && i < kLocationSlots; }

double number_or_zero(const std::string& text) { return read_decimal(text).value_or(0); }

bool pickable(const city_match& m) { return !m.url.empty() && !m.geoid.empty(); }

// A point of the route takes the picked place's names, values (decimal text, "" for one
// that never arrived) and flags.
void fill_point(app::TravelPoint& p, const lookup_result& r)
{
    p.name = r.tt_fullname;
    p.shortname = r.tt_name;
    p.temperature = r.tt_temp;
    p.pressure = r.tt_pressure;
    p.clouds = r.tt_clouds;
    p.humidity = r.tt_humidity;
    p.wind_speed = r.tt_wind_speed;
    p.rain = r.tt_rain;
    p.snow = r.tt_snow;
    p.thunderstorm = r.tt_thunderstorm;
    p.drizzle = r.tt_drizzle;
    p.mist = r.tt_mist;
}

// The route hand-off: "Home", "Destination" or "Checkpoint" n; anything else fills nothing.
void fill_route_point(app::TravelState& t, const std::string& section, int n, const lookup_result& r)
{
    if (section == "Home") {
        t.travel_home = r.tt_name;
        fill_point(t.home, r);
    } else if (section == "Destination") {
        t.travel_destination = r.tt_name;
        fill_point(t.destination, r);
    } else if (section == "Checkpoint" && n >= 0 && n < app::kTravelStopovers) {
        fill_point(t.stopover[n], r);
    }
}

} // namespace

LocationSearchController::LocationSearchController(PlaceHandOffHooks hooks) : hooks_(std::move(hooks))
{
    search_get_locations.fill(-1);
    info_get_locations.fill(-1);
    weather_get_locations.fill(-1);
}

LocationSearchController::~LocationSearchController() = default;

LocationSearchController* LocationSearchController::find(const Runtime& rt)
{
    return rt.first<LocationSearchController>();
}

void LocationSearchController::on_create()
{
    service_ = std::make_unique<WeatherService>(rt().http(), app().services);
    service_->weather_init(app().services.weather_key);
}

// --- what the screens call ---------------------------------------------------------------

int LocationSearchController::lookup_slot(int slot, std::string_view fullname, const Widget& asker)
{
    if (!in_table(slot)) return -1;
    const Fetch f = fresh_locations_[slot] == 1 ? Fetch::fresh : Fetch::reuse;
    if (f == Fetch::fresh) fresh_locations_[slot] = 2;
    const int id = service_->geoid_searchbyname_limit(fullname, 1, f);
    search_get_locations[slot] = id;
    if (id != -1) alarm_obj = asker.id();
    return id;
}

void LocationSearchController::continue_first_match()
{
    if (!search || search->empty()) return;
    const city_match& first = search->front();
    note_weather_possible(first.fullname.value_or(""), first.geoid);
    info_get = service_->geoid_info(first.url);
    weather_get = service_->weather_bygeoid(first.geoid);
}

void LocationSearchController::refresh_slot_fresh(int slot)
{
    if (in_table(slot)) fresh_locations_[slot] = 1;
}

int LocationSearchController::forecast_slot(int slot)
{
    if (!in_table(slot)) return -1;
    const auto& t = st().location_table;
    if (chain_geoid_locations[slot].empty() || t.location_name[slot] != chain_fullname_locations[slot]) return -1;
    return service_->weather_forecast_bygeoid(chain_geoid_locations[slot]);
}

bool LocationSearchController::no_weather_for_place(const std::string& fullname) const
{
    return places_without_weather_.contains(fullname);
}

void LocationSearchController::note_weather_possible(const std::string& fullname, const std::string& geoid)
{
    if (fullname.empty() || geoid.empty()) return;
    if (service_->no_weather_for(geoid)) {
        if (places_without_weather_.size() < kLocationSlots * 2) places_without_weather_.insert(fullname);
    } else {
        places_without_weather_.erase(fullname);
    }
}

int LocationSearchController::air_quality_slot(int slot)
{
    if (!in_table(slot)) return -1;
    const auto& t = st().location_table;
    if (chain_geoid_locations[slot].empty() || t.location_name[slot] != chain_fullname_locations[slot]) return -1;
    return service_->air_quality_bygeoid(chain_geoid_locations[slot]);
}

void LocationSearchController::attach_popup(const Widget& popup)
{
    popup_id_ = popup.id();
    // A new popup starts without rows: an earlier search, and its answer still to come,
    // belong to the popup it was typed in.
    search.reset();
    search_get = -1;
    searched_.clear();
}

Widget* LocationSearchController::popup() const { return popup_id_ ? rt().find(popup_id_) : nullptr; }

bool LocationSearchController::adding_refused() const
{
    const std::string& screen = rt().screen();
    if (screen == "rm_main" || screen == "rm_travel") return false; // those replace, not add
    return st().locations_count >= kLocationSlots - 1;
}

// --- completion routing ------------------------------------------------------------------

void LocationSearchController::on_http(const HttpResponse& r)
{
    if (r.id < 0) return;
    if (auto s = service_->answered(r.id)) {
        // Without any key the home screen has said to add one: a refusal is no news, and is
        // not counted as said either, or a wrong key entered later would go unannounced.
        const bool keyless_refusal =
            *s == Service::weather && app().services.weather_key.empty() && ServiceNotices::refusal(r);
        std::string text = keyless_refusal ? std::string() : notices_.note(*s, r);
        if (!text.empty()) st().notices.post(std::move(text));
    }
    // The pick hears of its failures too, so its hand-off need not wait them out.
    note_pick_answer(r);
    note_slot_failure(r);
    // Neither status is looked at: an error answer decodes to nothing and ends the chain.
    if (r.body.empty()) return;
    if (slot_pass(r)) return;
    single_channel(r);
}

std::int64_t LocationSearchController::fetched_at(const HttpResponse& r) const
{
    // An answer handed out again is as old as when it was fetched.
    return rt().clock().unix_now() - std::max(0, r.age_s);
}

void LocationSearchController::note_pick_answer(const HttpResponse& r)
{
    if (!pick_) return;
    if (r.id == pick_->info_id) {
        pick_->info_answered = true;
        if (auto i = geoid_info_decode(r.body)) {
            pick_->values.tt_name = i->name.value_or("");
            pick_->values.tt_fullname = i->fullname.value_or("");
        }
    } else if (r.id == pick_->weather_id) {
        pick_->weather_answered = true;
        const weather_report report = service_->current_decoded(r);
        if (report.ok()) {
            set_weather_members(pick_->values, report, fetched_at(r));
            pick_->weather_decoded = true;
        }
    }
}

bool LocationSearchController::slot_pass(const HttpResponse& r)
{
    const int last = last_slot(st().locations_count);
    for (int i = 0; i <= last; ++i) {
        if (r.id == search_get_locations[i]) {
            slot_search_answer(i, r.body);
            return true;
        }
        if (r.id == info_get_locations[i]) {
            info = geoid_info_decode(r.body);
            if (info) {
                result.tt_name = info->name.value_or("");
                result.tt_fullname = info->fullname.value_or("");
                chain_fullname_locations[i] = result.tt_fullname;
            }
            return true;
        }
        if (r.id == weather_get_locations[i]) {
            slot_weather_answer(i, r);
            return true;
        }
    }
    return false;
}

void LocationSearchController::slot_search_answer(int slot, std::string_view body)
{
    // The slot's own matches: the popup's rows show only what was typed in it.
    const std::optional<city_match_list> found = geoid_searchbyname_decode(body);
    if (!found || found->empty()) return;
    const city_match& first = found->front();
    chain_fullname_locations[slot] = first.fullname.value_or("");
    chain_geoid_locations[slot] = first.geoid;
    note_weather_possible(first.fullname.value_or(""), first.geoid);
    const Fetch f = fresh_locations_[slot] != 0 ? Fetch::fresh : Fetch::reuse;
    fresh_locations_[slot] = 0;
    if (!first.url.empty()) info_get_locations[slot] = service_->geoid_info(first.url, f);
    if (first.geoid.empty()) return;
    // An open forecast panel takes the place instead; the slot keeps its weather.
    ForecastPanelHook* hourly = open_panel(ForecastPanelHook::Kind::hourly);
    ForecastPanelHook* daily = open_panel(ForecastPanelHook::Kind::daily);
    for (ForecastPanelHook* panel : {hourly, daily}) {
        if (!panel) continue;
        panel->set_geoid(first.geoid);
        if (auto* w = dynamic_cast<Widget*>(panel)) w->timer[1] = kSignalFrames;
    }
    if (!hourly && !daily) weather_get_locations[slot] = service_->weather_bygeoid(first.geoid, f);
}

void LocationSearchController::slot_weather_answer(int slot, const HttpResponse& r)
{
    auto& t = st().location_table;
    const std::int64_t now = rt().clock().unix_now();
    if (!weather_answer(r)) {
        // An error status was noted already; a body of nothing usable fails the lookup too.
        if (r.client_status == HttpClientStatus::ok && r.http_status >= 200 && r.http_status < 300)
            outcomes.answered(t.location_name[slot], false, now);
        return;
    }
    // The only guard against one place's weather landing in another place's slot.
    if (t.location_name[slot] != chain_fullname_locations[slot]) return;
    write_weather_into_slot(result, t, slot, now);
    if (!r.reused) outcomes.answered(t.location_name[slot], true, now);
}

void LocationSearchController::note_slot_failure(const HttpResponse& r)
{
    if (r.client_status == HttpClientStatus::ok && r.http_status >= 200 && r.http_status < 300) return;
    const int last = last_slot(st().locations_count);
    for (int i = 0; i <= last; ++i) {
        if (r.id != search_get_locations[i] && r.id != info_get_locations[i] && r.id != weather_get_locations[i])
            continue;
        outcomes.answered(st().location_table.location_name[i], false, rt().clock().unix_now());
        return;
    }
}

bool LocationSearchController::weather_answer(const HttpResponse& r)
{
    const weather_report report = service_->current_decoded(r);
    if (!report.ok()) return false;
    set_weather_members(result, report, fetched_at(r));
    return true;
}

bool LocationSearchController::single_channel(const HttpResponse& r)
{
    if (r.id == search_get) {
        search = geoid_searchbyname_decode(r.body);
        signal(0); // also for no matches: the rows go away
        return true;
    }
    if (r.id == info_get) {
        info = geoid_info_decode(r.body);
        if (info) {
            result.tt_name = info->name.value_or("");
            result.tt_fullname = info->fullname.value_or("");
            signal(3);
        }
        return true;
    }
    if (r.id == weather_get) {
        if (weather_answer(r)) signal(4);
        return true;
    }
    // The daily panel receives and decodes its own forecasts.
    if (ForecastPanelHook* hourly = open_panel(ForecastPanelHook::Kind::hourly)) {
        if (r.id == hourly->forecast_get()) {
            hourly->fill(service_->forecast_decoded(r, rt().clock().unix_now()));
            return true;
        }
    }
    return false;
}

void LocationSearchController::signal(int timer_index)
{
    Widget* asker = alarm_obj ? rt().find(alarm_obj) : nullptr;
    if (!asker) {
        alarm_obj = 0; // gone with its screen: the signal is dropped
        return;
    }
    asker->timer[timer_index] = kSignalFrames;
}

ForecastPanelHook* LocationSearchController::open_panel(ForecastPanelHook::Kind kind) const
{
    for (ForecastPanelHook* p : rt().all_of<ForecastPanelHook>())
        if (p->forecast_kind() == kind && p->open()) return p;
    return nullptr;
}

// --- the place search ----------------------------------------------------------------------

void LocationSearchController::on_update()
{
    Widget* p = popup();
    if (!p) return;
    Input& in = input();

    // A place is picked on the press; once the popup is on its way out nothing more is,
    // and while the last pick's hand-off is still to come a new one is refused, visibly.
    if (in.pressed() && search && p->timer[0] < 0 && !adding_refused()) {
        for (std::size_t k = 0; k < search->size(); ++k) {
            const double top = p->y + kRowTop + kRowHeight * static_cast<double>(k);
            if (!mouse_check_area(kRowLeft, top, kRowLeft + rt().width(), top + kRowHeight)) continue;
            if (!pickable((*search)[k])) break;
            if (timer[0] >= 0) st().notices.post(kPickBusy);
            else choose_row((*search)[k]);
            break;
        }
    }

    std::string& text = in.typed_text();
    if (in.key_pressed(Key::enter) || text.find_first_of("#\n\r") != std::string::npos) submit(text);
}

void LocationSearchController::choose_row(const city_match& match)
{
    // Copies first: the answers replace the list that match lives in.
    const std::string url = match.url, geoid = match.geoid, fullname = match.fullname.value_or("");
    note_weather_possible(fullname, geoid);
    // The user chose just now: ask the services now, not a recent answer.
    info_get = service_->geoid_info(url, Fetch::fresh);
    weather_get = service_->weather_bygeoid(geoid, Fetch::fresh);
    input().typed_text() = fullname;
    pick_ = Pick{rt().screen(), fullname, st().section_selected, st().section_selected_checkpoint_number,
                 info_get, weather_get};
    pick_->info_answered = info_get == -1; // a link not followed has nothing to wait for
    pick_->weather_answered = weather_get == -1;

    // A pick takes the next slot; at the last slot the count stays (home and route replace).
    app::AppState& s = st();
    if (s.locations_count < kLocationSlots - 1) {
        s.locations_count = std::max(s.locations_count + 1, 0);
        s.location_table.location_name[s.locations_count] = fullname;
        // The slot may still hold a copy of a place moved down by a deletion: none of
        // that is the new place's weather.
        s.location_table.clear_weather(s.locations_count);
    }
    timer[0] = kHandOffFrames;

    rt().keyboard().hide();
    if (Widget* p = popup()) {
        p->timer[2] = kPickSlideFrames;
        p->timer[0] = kPickRemoveFrames;
    }
}

void LocationSearchController::search_typed()
{
    if (popup()) submit(input().typed_text());
}

void LocationSearchController::submit(std::string& text)
{
    std::erase_if(text, [](char c) { return c == '#' || c == '\n' || c == '\r'; });
    search.reset();
    info.reset();
    searched_ = text;
    search_get = service_->geoid_searchbyname_limit(text, kSearchLimit);
}

void LocationSearchController::on_draw(Canvas& canvas)
{
    const Widget* p = popup();
    if (!p) return;
    TextStyle style;
    style.points = 24;
    style.color = st().timeofday == 1 ? Color::white() : st().pal.col_text;
    if (adding_refused()) {
        canvas.text(kRowLeft, p->y + kRowTop, kTableFull, style);
        return;
    }
    if (!search) return;
    if (search->empty()) {
        TextStyle none = style;
        none.wrap_width = rt().width() - 2 * kRowLeft;
        canvas.text(kRowLeft, p->y + kRowTop, not_found_text(searched_), none);
        return;
    }
    for (std::size_t k = 0; k < search->size(); ++k) {
        const double top = p->y + kRowTop + kRowHeight * static_cast<double>(k);
        if (mouse_check_area(kRowLeft, top, kRowLeft + rt().width(), top + kRowHeight)) {
            TextStyle mark = style;
            mark.halign = HAlign::right; // ends 9 px left of the row
            canvas.text(kRowLeft - 9, top, ">", mark);
        }
        canvas.text(kRowLeft, top, (*search)[k].fullname.value_or(""), style);
    }
}

// --- the hand-off ----------------------------------------------------------------------------

void LocationSearchController::on_timer(int index)
{
    if (index == 0) hand_off();
}

void LocationSearchController::hand_off()
{
    Runtime& r = rt();
    const std::string screen = r.screen();
    if (!pick_ || pick_->screen != screen) {
        pick_.reset(); // the user has moved on: nothing is written
        return;
    }
    if (!(pick_->info_answered && pick_->weather_answered) && pick_->waited < kHandOffPatienceFrames) {
        if (pick_->waited == 0) st().notices.post(kPickWaiting + pick_->fullname + "…");
        pick_->waited += kHandOffRetryFrames;
        timer[0] = kHandOffRetryFrames;
        return;
    }
    // The picked place's own answers; without its city info, the names the row showed.
    lookup_result picked = pick_->values;
    if (picked.tt_fullname.empty()) {
        picked.tt_fullname = pick_->fullname;
        picked.tt_name = pick_->fullname.substr(0, pick_->fullname.find(','));
    }
    const bool has_weather = pick_->weather_decoded;
    const Pick done = std::move(*pick_);
    pick_.reset();
    const lookup_result& result = picked;

    if (screen == "rm_travel") {
        // Nothing is saved here: the route planner saves the route when it is left.
        fill_route_point(st().travel, done.section, done.checkpoint, result);
        if (hooks_.route_hand_off) hooks_.route_hand_off(r, result);
        return;
    }
    app::AppState& s = st();
    auto& t = s.location_table;
    if (screen == "rm_main") {
        const int h = s.location_home;
        if (!in_table(h)) return;
        const bool same_place = t.location_name[h] == result.tt_fullname;
        t.location_name[h] = result.tt_fullname;
        t.location_shortname[h] = result.tt_name;
        // Without its weather the slot keeps what it holds for the same place, and has no
        // weather yet for another: the last place's is not this one's, and a failed answer
        // must not turn into a stored 0 °C, 0 hPa Tricky Day. The next lookup brings it.
        if (has_weather) write_weather_into_slot(result, t, h, r.clock().unix_now());
        else if (!same_place) t.clear_weather(h);
        if (hooks_.save_home_slot) hooks_.save_home_slot(r);
        if (hooks_.close_screen) hooks_.close_screen(r, 0);
        return;
    }
    // The saved-locations screen: the slot the pick created. Its full name and the count
    // are saved with the whole table when the screen is left.
    const int n = s.locations_count;
    if (!in_table(n)) return;
    t.location_shortname[n] = result.tt_name;
    // Without its weather the new place has none yet: the screen's lookups bring it.
    if (has_weather) {
        t.location_temperature[n] = number_or_zero(result.tt_temp);
        t.location_pressure[n] = number_or_zero(result.tt_pressure);
        t.location_updated[n] = answer_time_after(t.location_updated[n], result.tt_time, r.clock().unix_now());
    }
    if (hooks_.save_new_slot) hooks_.save_new_slot(r);
    if (hooks_.close_screen) hooks_.close_screen(r, 1);
}

} // namespace sky::weather
