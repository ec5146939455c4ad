#include "screens/home/button_mainpage_refresh.h"

#include "app/location_search_controller.h"
#include "app/screen_navigation.h"

#include <algorithm>
#include <cmath>

namespace sky::app {

void ButtonMainpageRefresh::on_create()
{
    image = kImage;
    radius = radius_for(rt());
}

double ButtonMainpageRefresh::radius_for(const Runtime& rt)
{
    return std::max(kMinRadius, rt.sprites().info(kImage).width / 2);
}

void ButtonMainpageRefresh::on_update()
{
    Input& in = input();
    if (!in.released() || std::hypot(in.x() - x, in.y() - y) >= radius) return;
    in.consume_release();
    // The home screen entered afresh looks its place up again; this time past any recent
    // answer or back-off, since the user asked for now.
    if (auto* lookup = app::LocationSearchController::find(rt())) lookup->refresh_slot_fresh(st().location_home);
    close_current_screen(rt(), ScreenId::rm_main);
    rt().tween(*this, angle, -270, 1, Ease::pop);
    rt().tween(*this, scale, 0.8, 1, Ease::pop);
}

bool ButtonMainpageRefresh::describe(Accessible& out) const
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
