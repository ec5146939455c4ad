#include "app/screen_titles.h"

#include "app/core/app_context.h"

namespace sky::app {

std::string screen_title(const Runtime& rt)
{
    const std::string& s = rt.screen();
    const auto is = [&s](ScreenId id) { return s == id.name(); };
    if (is(ScreenId::rm_main)) {
        if (!rt.has_app_context()) return "Home";
        const AppState& st = rt.app_context<App>().state;
        if (st.mainscreen_emptystate_show == 1) return "Home: no place yet";
        const int home = st.location_home;
        if (home < 0 || home >= kLocationSlots) return "Home";
        const std::string& name = st.location_table[static_cast<std::size_t>(home)].location_shortname;
        return name.empty() ? "Home" : "Home: " + name;
    }
    if (is(ScreenId::rm_splash) || is(ScreenId::rm_init)) return "Skyease";
    if (is(ScreenId::rm_locations)) return "Locations";
    if (is(ScreenId::rm_travel)) return "Route planner";
    if (is(ScreenId::rm_symptoms)) return "Symptom tracker";
    if (is(ScreenId::rm_symptoms_todays)) return "Today's symptoms";
    if (is(ScreenId::rm_breathing)) return "Breathing";
    if (is(ScreenId::rm_insight)) return "Insight";
    if (is(ScreenId::rm_settings)) return "Settings";
    if (is(ScreenId::rm_about)) return "About Skyease";
    return "Developer: " + s;
}

} // namespace sky::app
