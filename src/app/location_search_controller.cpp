#include "app/location_search_controller.h"

#include "app/place_hand_off.h"
#include "platform/clock.h"

#include <algorithm>

namespace sky::app {

int lookup_signal_timer(weather::LookupSignal s)
{
    switch (s) {
    case weather::LookupSignal::matches: return 0;
    case weather::LookupSignal::city_info: return 3;
    case weather::LookupSignal::weather: return 4;
    }
    return 0;
}

LocationSearchController::LocationSearchController(PlaceHandOffHooks hooks) : hooks_(std::move(hooks)) {}

LocationSearchController::~LocationSearchController() = default;

LocationSearchController* LocationSearchController::find(const Runtime& rt)
{
    return rt.first<LocationSearchController>();
}

void LocationSearchController::on_create()
{
    lookups_ = std::make_unique<weather::PlaceLookup>(rt().http(), app().services);
    // Every request of the lookups, also those others send through service(), answers here;
    // a widget that sends one for its own use routes it to itself as well.
    lookups_->service().on_sent([this](int id) { rt().route_http(id, *this); });
}

int LocationSearchController::lookup_slot(int slot, std::string_view fullname, const Widget& asker)
{
    const int id = lookups_->lookup_slot(slot, fullname);
    if (id != -1) alarm_obj_ = asker.id();
    return id;
}

void LocationSearchController::attach_popup(const Widget& popup)
{
    popup_id_ = popup.id();
    // A new popup starts without rows: an earlier search, and its answer still to come,
    // belong to the popup it was typed in.
    lookups_->forget_matches();
    searched_.clear();
}

Widget* LocationSearchController::popup() const { return popup_id_ ? rt().find(popup_id_) : nullptr; }

bool LocationSearchController::adding_refused() const
{
    // Those replace, not add.
    if (on_screen(rt(), ScreenId::rm_main) || on_screen(rt(), ScreenId::rm_travel)) return false;
    return st().locations_count >= kLocationSlots - 1;
}

void LocationSearchController::search_typed()
{
    if (popup()) submit(input().typed_text());
}

void LocationSearchController::submit(std::string& text)
{
    lookups_->submit(text);
    searched_ = text;
}

bool LocationSearchController::choose(const weather::city_match& match)
{
    if (timer[0] >= 0) {
        st().notices.post(kPickBusy);
        return false;
    }
    const std::string fullname = match.fullname.value_or("");
    AppState& s = st();
    lookups_->pick(match, rt().screen(), s.section_selected, s.section_selected_checkpoint_number);
    input().typed_text() = fullname;
    // A pick takes the next slot; at the last slot the count stays (home and route replace).
    if (s.locations_count < kLocationSlots - 1) {
        s.locations_count = std::max(s.locations_count + 1, 0);
        s.location_table[s.locations_count].location_name = fullname;
        // The slot may still hold a copy of a place moved down by a deletion: none of
        // that is the new place's weather.
        s.location_table.clear_weather(s.locations_count);
    }
    timer[0] = kHandOffFrames;
    return true;
}

// --- answers -------------------------------------------------------------------------------------

void LocationSearchController::on_http(const HttpResponse& r)
{
    weather::ForecastPanelHook* open[2] = {nullptr, nullptr};
    for (weather::ForecastPanelHook* p : rt().all_of<weather::ForecastPanelHook>()) {
        const int k = p->forecast_kind() == weather::ForecastPanelHook::Kind::hourly ? 0 : 1;
        if (!open[k] && p->open()) open[k] = p;
    }
    AppState& s = st();
    const weather::LookupScene scene{s.location_table, s.locations_count, rt().clock().unix_now(), open[0], open[1]};
    weather::LookupReply reply = lookups_->answer(r, scene);
    if (!reply.notice.empty()) s.notices.post(std::move(reply.notice));
    if (reply.signal) signal(*reply.signal);
}

void LocationSearchController::signal(weather::LookupSignal s)
{
    Widget* asker = alarm_obj_ ? rt().find(alarm_obj_) : nullptr;
    if (!asker) {
        alarm_obj_ = 0; // gone with its screen: the signal is dropped
        return;
    }
    if (auto* listener = dynamic_cast<LookupAsker*>(asker)) listener->on_lookup_signal(s, kSignalFrames);
}

// --- the hand-off ----------------------------------------------------------------------------------

void LocationSearchController::on_timer(int index)
{
    if (index == 0) hand_off();
}

void LocationSearchController::hand_off()
{
    Runtime& r = rt();
    std::optional<weather::PlacePick>& pick = lookups_->picked();
    if (!pick || pick->screen != r.screen()) {
        pick.reset(); // the user has moved on: nothing is written
        return;
    }
    if (!pick->answered() && pick->waited < kHandOffPatienceFrames) {
        if (pick->waited == 0) st().notices.post(kPickWaiting + pick->fullname + "…");
        pick->waited += kHandOffRetryFrames;
        timer[0] = kHandOffRetryFrames;
        return;
    }
    // The picked place's own answers; without its city info, the names the row showed.
    PlaceHandOff done{pick->screen, pick->section, pick->checkpoint, pick->values, pick->weather_decoded};
    if (done.values.tt_fullname.empty()) {
        done.values.tt_fullname = pick->fullname;
        done.values.tt_name = pick->fullname.substr(0, pick->fullname.find(','));
    }
    pick.reset();

    switch (hand_off_place(st(), done, r.clock().unix_now())) {
    case HandOffThen::stay_on_route:
        if (hooks_.route_hand_off) hooks_.route_hand_off(r, done.values);
        break;
    case HandOffThen::save_home_and_close:
        if (hooks_.save_home_slot) hooks_.save_home_slot(r);
        if (hooks_.close_screen) hooks_.close_screen(r, ScreenId::rm_main);
        break;
    case HandOffThen::save_new_and_close:
        if (hooks_.save_new_slot) hooks_.save_new_slot(r);
        if (hooks_.close_screen) hooks_.close_screen(r, ScreenId::rm_locations);
        break;
    case HandOffThen::nothing: break;
    }
}

} // namespace sky::app
