#pragma once
// The developer screens: no menu leads to them. The key combination Ctrl+Shift+D (Key::
// developer) opens their index, `r_test`, from any screen; on the index it returns to the
// home screen, on a developer screen to the index.

#include "app/core/screen_id.h"
#include "platform/runtime.h"

#include <array>
#include <string>

namespace sky::devtools {

enum class DeveloperScreen { sensors, cont, cont_weather, cont_weather_forecast, cont_weather_temp, geoloc };

struct DeveloperScreenEntry {
    DeveloperScreen which;
    app::ScreenId screen;
    const char* title;  // its row on the index
};

inline constexpr app::ScreenId kIndexScreen = app::ScreenId::r_test;

inline constexpr std::array<DeveloperScreenEntry, 6> kDeveloperScreens{{
    {DeveloperScreen::sensors, app::ScreenId("r_test_sensors"), "Sensor test panel"},
    {DeveloperScreen::cont, app::ScreenId("r_test_cont"), "Console: city search (o_cont)"},
    {DeveloperScreen::cont_weather, app::ScreenId("r_test_cont_weather"), "Console: weather (o_cont_weather)"},
    {DeveloperScreen::cont_weather_forecast, app::ScreenId("r_test_cont_weather_forecast"),
     "Console: weather and forecast (o_cont_weather_forecast)"},
    {DeveloperScreen::cont_weather_temp, app::ScreenId("r_test_cont_weather_temp"),
     "Console: weather and forecast (o_cont_weather_temp)"},
    {DeveloperScreen::geoloc, app::ScreenId("r_test_geoloc"), "IP geolocation probe (Geoloc)"},
}};

// Registers the index and every developer screen.
void install_developer_screens(Runtime& rt);

// The index and the screens it lists.
bool is_developer_screen(const std::string& screen);

// The persistent watcher of the key combination; created once at start.
void create_developer_screen_key(Runtime& rt);

} // namespace sky::devtools
