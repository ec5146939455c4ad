#pragma once
// The save file "savefile.ini" in the data directory: the saved places, the first-use flag,
// the units, the route and the symptom records. Every operation opens the file, reads or
// writes its keys and closes it at once. Loads never fail (missing keys give defaults);
// writes return false when the file could not be stored, leaving the old file as it was.
// While AppState::save_file_unreadable is set (the file was there but could not be read at
// start), loads read nothing and writes change only memory and return true: that run
// leaves the file as it is, and the start's notice has said so.

#include "model/app_state.h"
#include "platform/clock.h"

#include <array>
#include <string>

namespace sky::storage {

inline constexpr const char* kSaveFileName = "savefile.ini";

std::string savefile_path(const std::string& data_dir);

// Why the save file is there but cannot be read whole ("savefile.ini is a folder", "no
// permission to read savefile.ini"); empty when it reads (or does not exist yet).
std::string save_file_unreadable_reason(const std::string& data_dir);

// The section of one day's pain levels: "Year: 2024 Day: 45" for 14 February 2024.
std::string day_section(const DateTime& date);

// "HaveUsed", the units, the home index, the count and slots 0..count of the place table.
// A count above 49 reads as 49, below 0 as 0 with no slot read; a home index outside
// 0..count reads as 0.
void ini_locations_load(const std::string& data_dir, app::AppState& s);
bool ini_locations_save(const std::string& data_dir, const app::AppState& s);

// The route; a stopover count beyond the 30 stopovers reads as 29, below 0 as 0.
void ini_travel_load(const std::string& data_dir, app::AppState& s);
bool ini_travel_save(const std::string& data_dir, const app::AppState& s);

// Leaving the first-use state: clears mainscreen_emptystate_show and stores "HaveUsed".
bool ini_have_used_save(const std::string& data_dir, app::AppState& s);
// The twelve keys of the home slot, all as text (flags "0"/"1"), after a pick on the home screen.
bool ini_home_slot_save(const std::string& data_dir, const app::AppState& s);
// Short name, temperature and pressure of slot locations_count, after a pick on the locations screen.
bool ini_new_slot_save(const std::string& data_dir, const app::AppState& s);
// Removes the section "Travel" (route screen entry, route refresh).
bool ini_travel_remove(const std::string& data_dir, const app::AppState& s);
// Both units.
bool ini_units_save(const std::string& data_dir, const app::AppState& s);
// "Preferences": reduced motion, the pressure alert, the graph's pressure line. A stored
// text outside a key's values reads as its default.
void ini_preferences_load(const std::string& data_dir, app::AppState& s);
bool ini_preferences_save(const std::string& data_dir, const app::AppState& s);
// Removes "General", "Location", "Symptoms" and "Travel" and sets "Background Warning" to
// "false"; "Units", the other preferences, the day sections and every other section stay.
bool ini_delete_all(const std::string& data_dir, const app::AppState& s);

// A first installation (no save file yet) is given the five titles memory holds, so a new
// user's tracker shows them; a file that exists is left as it is. False if the write failed.
bool symptoms_install_titles(const std::string& data_dir, const app::AppState& s);

// True while the save file could not be read at start: for the rest of the run it is
// neither read nor written, by any part of the app.
inline bool save_file_blocked(const app::AppState& s) { return !s.save_file_unreadable.empty(); }

// The five titles ("Undefined" when missing) and the levels of `now` and the 29 days before.
void symptoms_load(const std::string& data_dir, app::AppState& s, const DateTime& now);
// Stores the five levels as today's, in memory and in today's day section.
bool symptoms_save_today(const std::string& data_dir, app::AppState& s,
                         const std::array<int, app::kSymptomSlots>& levels, const DateTime& now);
// symptom_title[k] := text, in memory and in the file.
bool symptom_rename(const std::string& data_dir, app::AppState& s, int k, const std::string& text);
// Slot k becomes "Undefined" and its level 0 in every existing day section of today and
// the 30 days before (no section is created).
bool symptom_delete(const std::string& data_dir, app::AppState& s, int k, const DateTime& now);

} // namespace sky::storage
