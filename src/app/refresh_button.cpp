#include "app/refresh_button.h"

#include <algorithm>
#include <cmath>

namespace sky::app {

double RefreshButton::radius_for(const Runtime& rt) { return std::max(kMinRadius, rt.sprites().info(kImage).width / 2); }

void RefreshButton::on_create()
{
    image = kImage;
    radius = radius_for(rt());
}

bool RefreshButton::take_tap()
{
    Input& in = input();
    if (!in.released() || std::hypot(in.x() - x, in.y() - y) >= radius) return false;
    in.consume_release();
    return true;
}

void RefreshButton::spin()
{
    rt().tween(*this, angle, -270, 1, Ease::pop);
    rt().tween(*this, scale, 0.8, 1, Ease::pop);
}

bool RefreshButton::describe(Accessible& out) const
{
    out = round_button("Refresh", x, y, radius);
    return true;
}

} // namespace sky::app
