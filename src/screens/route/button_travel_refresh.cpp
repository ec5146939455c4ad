#include "screens/route/button_travel_refresh.h"

#include "app/screen_navigation.h"
#include "storage/save_file.h"

namespace sky::app {

void ButtonTravelRefresh::on_update()
{
    if (tapped || !take_tap()) return;
    tapped = true;
    // Left like the home screen, towards the route planner again (screen code 2).
    close_screen_as(rt(), ScreenId::rm_main, ScreenId::rm_travel);
    spin();
    AppState& s = st();
    if (!storage::ini_travel_remove(rt().data_dir(), s)) s.notices.post(kNoticeSaveFailed);
}

} // namespace sky::app
