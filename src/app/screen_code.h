#pragma once
// The screen_code: the number that picks where a closing choreography leads.

namespace sky::app {

// 0 home, 1 locations, 2 route planner, 3 symptom tracker, 4 settings, 5 breathing,
// 8 today's symptoms, 9 what the diary shows, 10 about; any other code leads home.
const char* screen_for_code(int screen_code);

// The About screen, opened from the settings screen's last row.
inline constexpr int kAboutScreenCode = 10;

} // namespace sky::app
