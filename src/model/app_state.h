#pragma once
// The one record of global state. Every screen reads and writes these fields by name.

#include "model/location_table.h"
#include "model/notices.h"
#include "platform/types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace sky::app {

inline constexpr int kTravelStopovers = 30; // stopovers 0..29
inline constexpr int kSymptomSlots = 5;
inline constexpr int kSymptomDays = 30;     // d = 0 (today) .. 29

// One point of the route: full name, short name, weather values as decimal text, flags.
struct TravelPoint {
    std::string name;
    std::string shortname;
    std::string temperature = "0", pressure = "0", clouds = "0", humidity = "0", wind_speed = "0";
    int rain = 0, snow = 0, thunderstorm = 0, drizzle = 0, mist = 0;
};

struct TravelState {
    std::string travel_home = "0";        // short name shown on the plan card; "0" while none chosen
    TravelPoint home;                      // travel_home_name, travel_home_shortname, ...
    std::string travel_destination = "0";
    TravelPoint destination;               // travel_destination_name, ...
    std::array<TravelPoint, kTravelStopovers> stopover; // travel_name[i], travel_shortname[i], ...
    int travel_locations_count = 0;        // index of the last stopover the save file holds

    void reset();
};

struct SymptomState {
    std::array<std::string, kSymptomSlots> symptom_title;
    // symptom_pain_day[k][d]: level 0..4 of slot k, d days before today.
    std::array<std::array<int, kSymptomDays>, kSymptomSlots> symptom_pain_day{};

    void reset();
};

struct Palette {
    Color col_screen_title{0, 51, 88};
    Color col_base_dark{0, 65, 107};
    Color col_base_light{45, 154, 190};
    Color col_base{71, 157, 191};
    Color col_text{26, 26, 26};
    Color col_warning{244, 67, 54};
    Color col_divider{200, 200, 200};
    Color col_green_mild{65, 181, 158};
    Color col_yellow_moderate{254, 212, 104};
    Color col_amber_severe{242, 138, 66};
    Color col_red_severe{234, 95, 96};
    Color col_card_outline{65, 181, 158};
    Color col_card_outline_yellow{242, 138, 66};
    Color col_card_outline_red{234, 95, 96};
    Color col_card_base{255, 255, 255}; // white by day, (0, 65, 107) at night; set every frame
    Color col_bg_nighttime{29, 67, 110};
    Color col_bg_nighttime_dark{15, 35, 55};
};

// Handles of the eleven app layers of the current screen.
struct AppLayers {
    LayerId LAYER_debug = -1;
    LayerId LAYER_menu_burger = -1;
    LayerId LAYER_menubar = -1;
    LayerId LAYER_fab = -1;
    LayerId LAYER_overlay_textfields_picker = -1;
    LayerId LAYER_overlay_textfields = -1;
    LayerId LAYER_overlay = -1;
    LayerId LAYER_foreground = -1;
    LayerId LAYER_events_foreground = -1;
    LayerId LAYER_events = -1;
    LayerId LAYER_base = -1;
};

// Settings beyond the units, kept in the save file's "Preferences" section.
struct Preferences {
    bool reduced_motion = false;      // "Reduced Motion": backdrop pictures and looping home icons hold still
    // Its key is absent from the save file: the desktop's wish decides, and saving the other
    // preferences leaves the key out, until the user switches the row.
    bool reduced_motion_follows_desktop = false;
    std::string pressure_alert = "5"; // "Pressure Alert": "off", "3", "5" or "8" (hPa of fall in 24 h)
    bool graph_pressure = false;      // "Graph Pressure": the tracker's graph shows the 24-h pressure change
    bool background_warning = false;  // "Background Warning": the watcher's timer warns while the app is closed
};

struct AppState {
    LocationTable location_table;
    int location_home = 0;
    int locations_count = 0; // index of the last slot in use
    std::string temperature_units = "c";  // "c" or "f"
    std::string windspeed_units = "mph";  // "mph" or "kph"
    std::string section_selected = "None"; // "None", "Home", "Destination" or "Checkpoint"
    int section_selected_checkpoint_number = 0;
    int mainscreen_emptystate_show = 0;
    int room_transition_time = 40; // frames
    int timeofday = 0;             // 0 day, 1 night
    int hour_night_start = 18;
    int hour_night_end = 5;
    Palette pal;
    AppLayers layers;
    TravelState travel;
    SymptomState symptoms = [] { SymptomState s; s.reset(); return s; }();
    Preferences prefs;
    Notices notices; // short messages waiting for the notice banner
    std::optional<double> desktop_text_scale; // the desktop's text size (1.0, 1.25 or 1.5), where it says one
    // Why the save file could not be read at start ("savefile.ini is a folder"); while it
    // is set, nothing is read from or written to that file for the rest of the run.
    std::string save_file_unreadable;
};

inline void TravelState::reset() { *this = TravelState{}; }

inline void SymptomState::reset()
{
    symptom_title = {"Joint Pain", "Rheumatism", "Headache", "Hayfever", "Unspecified"};
    for (auto& days : symptom_pain_day) days.fill(0);
}

} // namespace sky::app
