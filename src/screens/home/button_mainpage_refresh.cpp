#include "screens/home/button_mainpage_refresh.h"

#include "app/location_search_controller.h"
#include "app/screen_navigation.h"

namespace sky::app {

void ButtonMainpageRefresh::on_update()
{
    if (!take_tap()) return;
    // The home screen entered afresh looks its place up again; this time past any recent
    // answer or back-off, since the user asked for now.
    if (auto* lookup = LocationSearchController::find(rt())) lookup->refresh_slot_fresh(st().location_home);
    close_current_screen(rt(), ScreenId::rm_main);
    spin();
}

} // namespace sky::app
