#include "screens/locations/locations_add_location.h"

#include "screens/locations/locations_add_popup.h"

namespace sky::app {

void LocationsAddLocation::on_create() { image = kImage; }

void LocationsAddLocation::on_update()
{
    image = st().timeofday == 1 ? kImageNight : kImage;
    Input& in = input();
    if (!in.released() || !over_image()) return;
    // The tap was the button's: nothing beneath it reacts as well.
    in.consume_release();
    locations_add_popup_open(rt(), x, y);
}

bool LocationsAddLocation::over_image() const
{
    const SpriteInfo info = rt().sprites().info(image);
    const double left = x - info.origin_x * scale, top = y - info.origin_y * scale;
    return mouse_check_area(left, top, left + info.width * scale, top + info.height * scale) == 1;
}

LocationsAddLocation& create_locations_add_location(Runtime& rt, double x, double y)
{
    return rt.create<LocationsAddLocation>("FadeLayer", x, y);
}

} // namespace sky::app
