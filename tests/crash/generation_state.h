#pragma once
// The states the kill test saves: generation g has g % 8 + 1 places, every name and
// number in them saying g, so a file mixing two saves is told apart from a whole one.

#include "storage/save_file.h"

#include <string>

namespace sky::test {

inline app::AppState generation_state(int g)
{
    app::AppState s;
    s.mainscreen_emptystate_show = 0;
    s.locations_count = g % 8;
    s.location_home = g % (s.locations_count + 1);
    auto& t = s.location_table;
    for (int n = 0; n <= s.locations_count; ++n) {
        t[n].location_name = "Generation " + std::to_string(g) + ", place " + std::to_string(n);
        t[n].location_shortname = std::to_string(g);
        t[n].location_temperature = g;
        t[n].location_rain = g % 2;
    }
    return s;
}

// The generation the save file in `data_dir` holds: 0 for no file, -1 when it is not one
// whole generation.
inline int generation_in(const std::string& data_dir)
{
    app::AppState s;
    storage::ini_locations_load(data_dir, s);
    if (s.mainscreen_emptystate_show == 1) return 0;
    const int g = static_cast<int>(s.location_table[0].location_temperature);
    if (g <= 0) return -1;
    const app::AppState want = generation_state(g);
    if (s.locations_count != want.locations_count || s.location_home != want.location_home) return -1;
    const auto& t = s.location_table;
    const auto& w = want.location_table;
    for (int n = 0; n <= s.locations_count; ++n) {
        if (t[n].location_name != w[n].location_name || t[n].location_shortname != w[n].location_shortname ||
            t[n].location_temperature != w[n].location_temperature || t[n].location_rain != w[n].location_rain)
            return -1;
    }
    return g;
}

} // namespace sky::test
