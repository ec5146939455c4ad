#include "screens/settings/settings_controller.h"

#include "app/choreo.h"
#include "platform/types.h"
#include "screens/settings/settings_button_delete_all_data.h"
#include "screens/settings/settings_card.h"
#include "screens/settings/settings_preferences_card.h"

#include <algorithm>

namespace sky::app {

void SettingsController::on_create() { roomtransition_settings_open(rt()); }

double SettingsController::lift(double canvas_height)
{
    return std::clamp((kDefaultCanvasHeight - canvas_height) * 0.35, 0.0, 170.0);
}

void roomtransition_settings_open(Runtime& rt)
{
    Choreo c(rt);
    const double mid = 0.5 * c.w(), up = SettingsController::lift(c.h());
    const double card_y = SettingsController::kCardY - up, delete_y = SettingsController::kDeleteAllY - up,
                 prefs_y = SettingsController::kPreferencesY - up;
    c.enter<SettingsCard>("Middle", {-1000, card_y}, {mid, card_y}, 1);
    c.enter<SettingsButtonDeleteAllData>("Foreground", {-1000, delete_y}, {mid, delete_y}, 1);
    c.enter<SettingsPreferencesCard>("Middle", {-1000, prefs_y}, {mid, prefs_y}, 1);
    c.fab_enter(1.2);
}

void roomtransition_settings_leave(Runtime& rt)
{
    Choreo c(rt);
    const Pos away{0.5 * c.w(), SettingsController::kLeaveY};
    c.move<SettingsButtonDeleteAllData>(away, 0.8);
    c.move<SettingsCard>(away, 0.8);
    c.move<SettingsPreferencesCard>(away, 0.8);
}

} // namespace sky::app
