#include "screens/settings/settings_controller.h"

#include "app/choreo.h"
#include "screens/settings/settings_button_delete_all_data.h"
#include "screens/settings/settings_card.h"
#include "screens/settings/settings_preferences_card.h"

namespace sky::app {

void SettingsController::on_create() { roomtransition_settings_open(rt()); }

void roomtransition_settings_open(Runtime& rt)
{
    Choreo c(rt);
    const double mid = 0.5 * c.w();
    c.enter<SettingsCard>("Middle", {-1000, SettingsController::kCardY}, {mid, SettingsController::kCardY}, 1);
    c.enter<SettingsButtonDeleteAllData>("Foreground", {-1000, SettingsController::kDeleteAllY},
                                         {mid, SettingsController::kDeleteAllY}, 1);
    c.enter<SettingsPreferencesCard>("Middle", {-1000, SettingsController::kPreferencesY},
                                     {mid, SettingsController::kPreferencesY}, 1);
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
