#pragma once
// The one lookup controller of the app. It sends the city-search, city-info and
// current-weather requests, receives every web answer, keeps the shared lookup result and
// writes it into the place table, and tells the asking widget through its frame timers.
// Two channels carry lookups:
//  - the slot channels (one per slot 0..49): a screen stores its search's id in
//    search_get_locations[i]; the controller carries the chain on and writes slot i when
//    the weather answer's place is the slot's place. Nobody is signalled.
//  - the single channel (search_get, info_get, weather_get): each decoded answer lands in
//    the lookup result and the asking widget alarm_obj gets its timer 0, 3 or 4 set to 5.
// While the add-location popup is open it also runs the place search under it: the typed
// text is submitted as a search, the matches are drawn as rows, a press on a row picks the
// place, and 30 frames later the pick is handed to the current screen.
//
// It lives for the whole run (created at start); find() reaches it from any screen.

#include "app/core/app_widget.h"
#include "weather/forecast_panel_hook.h"
#include "weather/lookup_outcomes.h"
#include "weather/lookup_result.h"
#include "weather/service_notices.h"
#include "weather/weather_records.h"
#include "weather/weather_service.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace sky::weather {

// What a hand-off needs beyond the place table: the save file and the screens belong to
// the app above this library. An empty hook is skipped.
struct PlaceHandOffHooks {
    std::function<void(Runtime&)> save_home_slot; // the twelve keys of slot location_home
    std::function<void(Runtime&)> save_new_slot;  // short name, temperature, pressure of slot locations_count
    std::function<void(Runtime&, int screen_code)> close_screen;
    // On the route planner the controller fills the picked point of the route itself; this
    // runs after that, with the result the point was filled from.
    std::function<void(Runtime&, const lookup_result&)> route_hand_off;
};

class LocationSearchController final : public app::AppWidget {
public:
    static constexpr int kSignalFrames = 5;
    static constexpr int kHandOffFrames = 30;
    // A hand-off whose picked place has not answered yet waits for it this long at most
    // (10 s), checking every few frames, so a slow network never stores the wrong place.
    static constexpr int kHandOffPatienceFrames = 600;
    static constexpr int kHandOffRetryFrames = 10;
    static constexpr int kPickSlideFrames = 15;  // the popup starts shrinking
    static constexpr int kPickRemoveFrames = 45; // the popup is removed
    static constexpr int kSearchLimit = 4;       // matches of a typed search
    static constexpr double kRowLeft = 90, kRowTop = 300, kRowHeight = 60; // px; top below the popup's y
    static constexpr const char* kTableFull = "All 50 places are in use";
    static constexpr const char* kPickBusy = "One place at a time: the last one picked is still on its way.";
    // Shown while a hand-off waits for the picked place's answers; "…" follows the name.
    static constexpr const char* kPickWaiting = "Getting the weather for ";
    // The popup's one row when its search found nothing: "No place called “Xqzzy” found."
    static std::string not_found_text(std::string_view typed)
    {
        return "No place called \u201C" + std::string(typed) + "\u201D found.";
    }

    explicit LocationSearchController(PlaceHandOffHooks hooks = {});
    ~LocationSearchController() override;

    // The app's one controller, or null.
    static LocationSearchController* find(const Runtime& rt);

    // --- what the screens call -------------------------------------------------------------
    // search_get_locations[slot] := a one-match city search of the name; when it was issued,
    // alarm_obj := asker. Returns the id, -1 (nothing sent) for a slot outside 0..49.
    int lookup_slot(int slot, std::string_view fullname, const Widget& asker);
    // The asking widget's answer to signal 0: city info and current weather of the first
    // match on the single channel. Nothing without a first match.
    void continue_first_match();
    // The refresh button: the slot's next lookup goes to the services now, past recent
    // answers and back-off, through its whole chain (search, city info, weather).
    void refresh_slot_fresh(int slot);
    // A five-day forecast of the slot's place, by the geoid its own lookup found; the
    // caller takes the answer. -1 (nothing sent) before that lookup has found the place.
    int forecast_slot(int slot);
    // The service in use has no weather for this place (the keyless one, for a city the
    // built-in catalogue lacks): its lookups found it, and asked for nothing more.
    bool no_weather_for_place(const std::string& fullname) const;
    // The air quality and pollen of the slot's place the same way; -1 likewise.
    int air_quality_slot(int slot);
    // The add-location popup announces itself; the place search runs while it exists.
    void attach_popup(const Widget& popup);
    Widget* popup() const;
    // On the saved-locations screen with all 50 slots in use no place can be added.
    bool adding_refused() const;
    // A picked place waits for its hand-off.
    bool pick_pending() const { return pick_.has_value(); }

    WeatherService& service() { return *service_; }
    PlaceHandOffHooks& hooks() { return hooks_; }

    // --- state ---------------------------------------------------------------------------
    // Request ids; -1 means none outstanding.
    std::array<int, app::kLocationSlots> search_get_locations;
    std::array<int, app::kLocationSlots> info_get_locations;
    std::array<int, app::kLocationSlots> weather_get_locations;
    // The full name each slot's own chain is about: the search hit's, then its city info's.
    // Slot answers interleave on a real network, so the guard on a slot's weather write
    // compares with this rather than with the shared result's last full name.
    std::array<std::string, app::kLocationSlots> chain_fullname_locations;
    std::array<std::string, app::kLocationSlots> chain_geoid_locations; // the search hit's geoid
    int search_get = -1;
    int info_get = -1;
    int weather_get = -1;
    // The matches of the search typed in the open popup, its rows: answers on the slot
    // channels never replace them, and a popup opens without any.
    std::optional<city_match_list> search;
    std::optional<city_info> info;         // the last city info
    int alarm_obj = 0;                     // id of the asking widget; 0 none
    lookup_result result;                  // the tt_ members
    // How each place's slot lookups fared lately: every failure of its chain, and its
    // weather answers fetched now and taken; answers handed out again count neither way.
    LookupOutcomes outcomes;

    // --- hooks ----------------------------------------------------------------------------
    void on_create() override;
    void on_update() override;
    void on_timer(int index) override;
    void on_draw(Canvas& canvas) override;
    void on_http(const HttpResponse& response) override;

    // The typed text searched for, as the keyboard's return key does it: the popup's search
    // icon asks this.
    void search_typed();

private:
    bool slot_pass(const HttpResponse& r);
    bool single_channel(const HttpResponse& r);
    void slot_search_answer(int slot, std::string_view body);
    void slot_weather_answer(int slot, const HttpResponse& r);
    void note_slot_failure(const HttpResponse& r);
    bool weather_answer(const HttpResponse& r);
    // When an answer was fetched, Unix seconds.
    std::int64_t fetched_at(const HttpResponse& r) const;
    void signal(int timer_index);
    ForecastPanelHook* open_panel(ForecastPanelHook::Kind kind) const;
    void choose_row(const city_match& match);
    void submit(std::string& text);
    void hand_off();
    void note_weather_possible(const std::string& fullname, const std::string& geoid);
    void note_pick_answer(const HttpResponse& r);

    // The place picked in the popup, with its own answers kept apart from the shared
    // result, which other lookups may overwrite before the hand-off.
    struct Pick {
        std::string screen;   // where it was picked; the hand-off is dropped elsewhere
        std::string fullname; // as the chosen row showed it
        // The point of the route the popup was opened for: another row may be tapped
        // while a slow answer is awaited, and must not receive this place.
        std::string section;
        int checkpoint = 0;
        int info_id = -1, weather_id = -1;
        bool info_answered = false, weather_answered = false;
        bool weather_decoded = false; // its weather answer held a report
        lookup_result values;
        int waited = 0; // frames the hand-off has waited beyond its 30
    };
    std::optional<Pick> pick_;

    // Per slot: 0 nothing asked, 1 the next search goes fresh, 2 it went, its chain follows.
    std::array<int, app::kLocationSlots> fresh_locations_{};
    ServiceNotices notices_;
    PlaceHandOffHooks hooks_;
    std::unique_ptr<WeatherService> service_;
    int popup_id_ = 0;
    std::string searched_; // the text of the open popup's last search
    std::set<std::string> places_without_weather_; // by full name; bounded
};

} // namespace sky::weather
