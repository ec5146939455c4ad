#include "screens/settings/settings_controller.h"

#include "app/choreo.h"

namespace sky::app {

void SettingsController::on_create() { roomtransition_settings_open(rt()); }

void roomtransition_settings_open(Runtime& rt)
{
    Choreo(rt).fab_enter(1.2);
}

} // namespace sky::app
