#pragma once
// The lookups' requests and what their answers write, without any widget: the city
// search, city info and current weather of each lookup, routed by request id. Two
// channels carry lookups:
//  - the slot channels (one per slot 0..49): the chain of slot i runs on by itself and its
//    weather answer is written into slot i when it is about the slot's place.
//  - the single channel (search_get, info_get, weather_get): each decoded answer lands in
//    the shared lookup result and is announced as a LookupSignal.
// It also keeps the place picked in the add-location popup with that place's own answers.

#include "model/location_table.h"
#include "platform/http_client.h"
#include "platform/service_config.h"
#include "weather/forecast_panel_hook.h"
#include "weather/lookup_outcomes.h"
#include "weather/lookup_result.h"
#include "weather/service_notices.h"
#include "weather/weather_records.h"
#include "weather/weather_service.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace sky::weather {

// What an answer on the single channel tells the widget that asked.
enum class LookupSignal {
    matches,   // an answer to search_get was decoded, whatever it held: search holds it
    city_info, // an answer to info_get gave a city info: tt_name, tt_fullname and info are set
    weather,   // an answer to weather_get gave a report: the weather members are set
};

// The app's side of one answer: its place table, the clock, the open forecast panels.
struct LookupScene {
    app::LocationTable& table;
    int locations_count = 0;
    std::int64_t now = 0; // Unix seconds
    ForecastPanelHook* hourly = nullptr; // open panels only; null when none is
    ForecastPanelHook* daily = nullptr;
};

// What one answer asks of the app.
struct LookupReply {
    std::optional<LookupSignal> signal;
    std::string notice; // for the notice banner; empty when there is no news
};

// The place picked in the popup, with its own answers kept apart from the shared result,
// which other lookups may overwrite before the hand-off.
struct PlacePick {
    std::string screen;   // where it was picked; the hand-off is dropped elsewhere
    std::string fullname; // as the chosen row showed it
    // The point of the route the popup was opened for: another row may be tapped while a
    // slow answer is awaited, and must not receive this place.
    std::string section;
    int checkpoint = 0;
    int info_id = -1, weather_id = -1;
    bool info_answered = false, weather_answered = false;
    bool weather_decoded = false; // its weather answer held a report
    lookup_result values;
    int waited = 0; // frames the hand-off has waited beyond its 30

    bool answered() const { return info_answered && weather_answered; }
};

class PlaceLookup {
public:
    static constexpr int kSearchLimit = 4; // matches of a typed search

    // One slot's chain: its request ids (-1 none outstanding) and the place it is about.
    struct SlotChain {
        int search_get = -1;
        int info_get = -1;
        int weather_get = -1;
        // The full name the chain is about: the search hit's, then its city info's. Slot
        // answers interleave on a real network, so the guard on a slot's weather write
        // compares with this rather than with the shared result's last full name.
        std::string fullname;
        std::string geoid; // the search hit's
        // 0 nothing asked, 1 the next search goes fresh, 2 it went, its chain follows.
        int fresh = 0;
    };

    // `config` must outlive this: the key in use is read from it as requests go out.
    PlaceLookup(HttpClient& http, const ServiceConfig& config);

    // --- what the screens ask ----------------------------------------------------------------
    // A one-match city search of the name on the slot's channel. Returns the id, -1
    // (nothing sent) for a slot outside 0..49.
    int lookup_slot(int slot, std::string_view fullname);
    // City info and current weather of the first match on the single channel. Nothing
    // without a first match.
    void continue_first_match();
    // The slot's next lookup goes to the services now, past recent answers and back-off,
    // through its whole chain (search, city info, weather).
    void refresh_slot_fresh(int slot);
    // A five-day forecast / the air quality of the slot's place, by the geoid its own lookup
    // found; -1 (nothing sent) before that lookup has found the place.
    int forecast_slot(int slot, const app::LocationTable& t);
    int air_quality_slot(int slot, const app::LocationTable& t);
    // The service in use has no weather for this place (the keyless one, for a city the
    // built-in catalogue lacks): its lookups found it, and asked for nothing more.
    bool no_weather_for_place(const std::string& fullname) const;
    // A typed search: the three characters that submit it are taken out of `text` first.
    void submit(std::string& text);
    // The popup's rows start over: no matches, and an answer still to come is not theirs.
    void forget_matches();
    // A row of the popup chosen: its city info and weather are asked for now. The pick
    // remembers where it was made.
    void pick(const city_match& match, std::string screen, std::string section, int checkpoint);
    const std::optional<PlacePick>& picked() const { return pick_; }
    std::optional<PlacePick>& picked() { return pick_; }

    // --- answers -------------------------------------------------------------------------------
    LookupReply answer(const HttpResponse& r, const LookupScene& scene);

    const SlotChain& slot(int i) const { return slots_[static_cast<std::size_t>(i)]; }
    WeatherService& service() { return *service_; }
    const ServiceConfig& config() const { return config_; }

    // --- the single channel and the shared result ------------------------------------------------
    // Request ids; -1 means none outstanding.
    int search_get = -1;
    int info_get = -1;
    int weather_get = -1;
    // The matches of the search typed in the open popup, its rows: answers on the slot
    // channels never replace them.
    std::optional<city_match_list> search;
    std::optional<city_info> info; // the last city info
    lookup_result result;          // the tt_ members
    // How each place's slot lookups fared lately: every failure of its chain, and its
    // weather answers fetched now and taken; answers handed out again count neither way.
    LookupOutcomes outcomes;

private:
    bool slot_pass(const HttpResponse& r, const LookupScene& scene);
    void single_channel(const HttpResponse& r, const LookupScene& scene, LookupReply& reply);
    void slot_search_answer(int slot, std::string_view body, const LookupScene& scene);
    void slot_weather_answer(int slot, const HttpResponse& r, const LookupScene& scene);
    void note_slot_failure(const HttpResponse& r, const LookupScene& scene);
    bool weather_answer(const HttpResponse& r, std::int64_t now);
    void note_weather_possible(const std::string& fullname, const std::string& geoid);
    void note_pick_answer(const HttpResponse& r, std::int64_t now);

    const ServiceConfig& config_;
    std::unique_ptr<WeatherService> service_;
    std::array<SlotChain, app::kLocationSlots> slots_;
    std::optional<PlacePick> pick_;
    ServiceNotices notices_;
    std::set<std::string> places_without_weather_; // by full name; bounded
};

} // namespace sky::weather
