#include "app/place_hand_off.h"

#include "platform/decimal.h"

namespace sky::app {

namespace {

double number_or_zero(const std::string& text) { return read_decimal(text).value_or(0); }

// A point of the route takes the picked place's names, values (decimal text, "" for one
// that never arrived) and flags.
void fill_point(TravelPoint& p, const weather::lookup_result& r)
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

// "Home", "Destination" or "Checkpoint" n; anything else fills nothing.
void fill_route_point(TravelState& t, const std::string& section, int n, const weather::lookup_result& r)
{
    if (section == "Home") {
        t.travel_home = r.tt_name;
        fill_point(t.home, r);
    } else if (section == "Destination") {
        t.travel_destination = r.tt_name;
        fill_point(t.destination, r);
    } else if (section == "Checkpoint" && n >= 0 && n < kTravelStopovers) {
        fill_point(t.stopover[n], r);
    }
}

} // namespace

HandOffThen hand_off_place(AppState& s, const PlaceHandOff& pick, std::int64_t now)
{
    const weather::lookup_result& result = pick.values;
    if (pick.screen == ScreenId::rm_travel.name()) {
        // Nothing is saved here: the route planner saves the route when it is left.
        fill_route_point(s.travel, pick.section, pick.checkpoint, result);
        return HandOffThen::stay_on_route;
    }
    LocationTable& t = s.location_table;
    if (pick.screen == ScreenId::rm_main.name()) {
        const int h = s.location_home;
        if (!LocationTable::in_table(h)) return HandOffThen::nothing;
        PlaceRecord& home = t[h];
        const bool same_place = home.location_name == result.tt_fullname;
        home.location_name = result.tt_fullname;
        home.location_shortname = result.tt_name;
        // Without its weather the slot keeps what it holds for the same place, and has no
        // weather yet for another: the last place's is not this one's, and a failed answer
        // must not turn into a stored 0 °C, 0 hPa Tricky Day. The next lookup brings it.
        if (pick.has_weather) weather::write_weather_into_slot(result, t, h, now);
        else if (!same_place) home.clear_weather();
        return HandOffThen::save_home_and_close;
    }
    // The saved-locations screen: the slot the pick created. Its full name and the count
    // are saved with the whole table when the screen is left.
    const int n = s.locations_count;
    if (!LocationTable::in_table(n)) return HandOffThen::nothing;
    PlaceRecord& added = t[n];
    added.location_shortname = result.tt_name;
    // Without its weather the new place has none yet: the screen's lookups bring it.
    if (pick.has_weather) {
        added.location_temperature = number_or_zero(result.tt_temp);
        added.location_pressure = number_or_zero(result.tt_pressure);
        added.location_updated = weather::answer_time_after(added.location_updated, result.tt_time, now);
    }
    return HandOffThen::save_new_and_close;
}

} // namespace sky::app
