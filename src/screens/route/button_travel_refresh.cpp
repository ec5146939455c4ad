#include "screens/route/button_travel_refresh.h"

#include "app/screen_navigation.h"
#include "storage/save_file.h"

#include <algorithm>
#include <cmath>

namespace sky::app {

void ButtonTravelRefresh::on_create()
{
    image = kImage;
    radius = std::max(kMinRadius, rt().sprites().info(image).width / 2);
}

void ButtonTravelRefresh::on_update()
{
    Input& in = input();
    if (tapped || !in.released() || std::hypot(in.x() - x, in.y() - y) >= radius) return;
    in.consume_release();
    tapped = true;
    // Left like the home screen, towards the route planner again (screen code 2).
    close_screen_as(rt(), "rm_main", 2);
    rt().tween(*this, angle, -270, 1, Ease::pop);
    rt().tween(*this, scale, 0.8, 1, Ease::pop);
    AppState& s = st();
    if (!storage::ini_travel_remove(rt().data_dir(), s)) s.notices.post(kNoticeSaveFailed);
}

bool ButtonTravelRefresh::describe(Accessible& out) const
{
    out.role = AccessRole::button;
    out.name = "Refresh";
    out.pressable = true;
    out.x1 = x - radius;
    out.y1 = y - radius;
    out.x2 = x + radius;
    out.y2 = y + radius;
    return true;
}

} // namespace sky::app
