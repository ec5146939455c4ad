#pragma once
// The one lookup controller of the app, as a widget: it owns the lookups (PlaceLookup),
// hands them every web answer with the app's place table, tells the asking widget what
// arrived on the single channel (a LookupAsker, provided it still exists), posts the
// services' news, and 30 frames after a place is picked in the add-location popup hands
// it over to the current screen (place_hand_off).
//
// It lives for the whole run (created at start); find() reaches it from any screen. The
// popup's result rows are a widget of their own (PlaceSearchRows).

#include "app/core/app_widget.h"
#include "weather/place_lookup.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace sky::app {

// What a hand-off needs beyond the place table: the save file and the screens belong to
// the app above this widget. An empty hook is skipped.
struct PlaceHandOffHooks {
    std::function<void(Runtime&)> save_home_slot; // the twelve keys of slot location_home
    std::function<void(Runtime&)> save_new_slot;  // short name, temperature, pressure of slot locations_count
    std::function<void(Runtime&, ScreenId target)> close_screen;
    // On the route planner the controller fills the picked point of the route itself; this
    // runs after that, with the result the point was filled from.
    std::function<void(Runtime&, const weather::lookup_result&)> route_hand_off;
};

// A widget that acts on what the single channel's answers brought: it hears each as a named
// signal, to act on `frames` frames from now (on its own timers). A widget that is not one
// hears nothing.
class LookupAsker {
public:
    virtual ~LookupAsker() = default;
    virtual void on_lookup_signal(weather::LookupSignal s, int frames) = 0;
};

class LocationSearchController final : public AppWidget {
public:
    static constexpr int kSignalFrames = 5;
    static constexpr int kHandOffFrames = 30;
    // A hand-off whose picked place has not answered yet waits for it this long at most
    // (10 s), checking every few frames, so a slow network never stores the wrong place.
    static constexpr int kHandOffPatienceFrames = 600;
    static constexpr int kHandOffRetryFrames = 10;
    static constexpr const char* kPickBusy = "One place at a time: the last one picked is still on its way.";
    // Shown while a hand-off waits for the picked place's answers; "…" follows the name.
    static constexpr const char* kPickWaiting = "Getting the weather for ";

    explicit LocationSearchController(PlaceHandOffHooks hooks = {});
    ~LocationSearchController() override;

    // The app's one controller, or null.
    static LocationSearchController* find(const Runtime& rt);

    // --- what the screens call -------------------------------------------------------------
    // A one-match city search of the name on the slot's channel; when it was issued the
    // asker becomes the asking widget. Returns the id, -1 (nothing sent) for a slot outside
    // 0..49.
    int lookup_slot(int slot, std::string_view fullname, const Widget& asker);
    // The asker of the single channel's next answers; a signal to a widget that no longer
    // exists is dropped.
    void set_asker(const Widget& asker) { alarm_obj_ = asker.id(); }
    void continue_first_match() { lookups_->continue_first_match(); }
    void refresh_slot_fresh(int slot) { lookups_->refresh_slot_fresh(slot); }
    int forecast_slot(int slot) { return lookups_->forecast_slot(slot, st().location_table); }
    int air_quality_slot(int slot) { return lookups_->air_quality_slot(slot, st().location_table); }
    bool no_weather_for_place(const std::string& fullname) const { return lookups_->no_weather_for_place(fullname); }

    // The add-location popup announces itself; the place search runs while it exists.
    void attach_popup(const Widget& popup);
    Widget* popup() const;
    // On the saved-locations screen with all 50 slots in use no place can be added.
    bool adding_refused() const;
    // A picked place waits for its hand-off.
    bool pick_pending() const { return lookups_->picked().has_value(); }
    // The text of the last search typed in the popup.
    const std::string& searched() const { return searched_; }
    // The typed text searched for, as the keyboard's return key does it.
    void search_typed();
    void submit(std::string& text);
    // A row of the popup chosen: false when an earlier pick's hand-off is still to come.
    bool choose(const weather::city_match& match);

    weather::PlaceLookup& lookups() { return *lookups_; }
    const weather::PlaceLookup& lookups() const { return *lookups_; }
    weather::WeatherService& service() { return lookups_->service(); }
    PlaceHandOffHooks& hooks() { return hooks_; }
    int alarm_obj() const { return alarm_obj_; } // id of the asking widget; 0 none

    // --- hooks ----------------------------------------------------------------------------
    void on_create() override;
    void on_timer(int index) override;
    void on_http(const HttpResponse& response) override;

private:
    void signal(weather::LookupSignal s);
    void hand_off();

    std::unique_ptr<weather::PlaceLookup> lookups_;
    PlaceHandOffHooks hooks_;
    int alarm_obj_ = 0;
    int popup_id_ = 0;
    std::string searched_; // the text of the open popup's last search
};

// The number each signal has always had: 0 matches, 3 city info, 4 weather.
int lookup_signal_timer(weather::LookupSignal s);

} // namespace sky::app
