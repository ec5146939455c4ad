#include "screens/locations/locations_add_location.h"

#include "screens/locations/locations_add_popup.h"

namespace sky::app {

void LocationsAddLocation::on_create() { image = kImage; }

void LocationsAddLocation::on_update()
{
    image = st().timeofday == 1 ? kImageNight : kImage;
    Input& in = input();
    if (!in.released() || !pointer_over_image()) return;
    // The tap was the button's: nothing beneath it reacts as well.
    in.consume_release();
    locations_add_popup_open(rt(), x, y);
}


LocationsAddLocation& create_locations_add_location(Runtime& rt, double x, double y)
{
    return rt.create<LocationsAddLocation>("FadeLayer", x, y);
}

bool LocationsAddLocation::describe(Accessible& out) const
{
    out = image_button("Add a place");
    return true;
}

} // namespace sky::app
