#pragma once
// The screen_code: the number that picks a screen, as the menu's entries are numbered.

#include "app/core/screen_id.h"

namespace sky::app {

// 0 home, 1 locations, 2 route planner, 3 symptom tracker, 4 settings, 5 breathing,
// 8 today's symptoms, 9 what the diary shows, 10 about; any other code leads home.
ScreenId screen_for_code(int screen_code);

} // namespace sky::app
