#include "screens/home/home_lookup.h"

#include "app/location_search_controller.h"
#include "platform/runtime.h"

namespace sky::app {

bool home_lookup_search(Runtime& rt, const Widget& asker)
{
    auto* lookup = app::LocationSearchController::find(rt);
    const AppState& st = app_of(rt).state;
    if (!lookup || !in_location_table(st.location_home)) return false;
    return lookup->lookup_slot(st.location_home, st.location_table[st.location_home].location_name, asker) != -1;
}

void home_lookup_follow_first_match(Runtime& rt)
{
    if (auto* lookup = app::LocationSearchController::find(rt)) lookup->continue_first_match();
}

bool home_lookup_take_result(Runtime& rt, AppState& st)
{
    auto* lookup = app::LocationSearchController::find(rt);
    const int h = st.location_home;
    if (!lookup || !in_location_table(h)) return false;
    const weather::lookup_result& r = lookup->lookups().result;
    LocationTable& t = st.location_table;
    if (t[h].location_name != r.tt_fullname) return false; // another place's answer
    if (!r.tt_name.empty()) t[h].location_shortname = r.tt_name;
    weather::write_weather_into_slot(r, t, h, rt.clock().unix_now());
    return true;
}

} // namespace sky::app
