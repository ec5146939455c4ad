/*
 * Tests a point against the button's sprite rectangle, shifted by the sprite's origin; points
 * exactly on an edge miss.
 */
#include "screens/symptoms/symptoms_tracked_symptoms_show_all.h"

namespace sky::app {

bool SymptomsTrackedSymptomsShowAll::contains(double px, double py) const
{
    const SpriteInfo info = rt().sprites().info(image);
    const double left = x - info.origin_x, top = y - info.origin_y;
    return px > left && px < left + info.width && py > top && py < top + info.height;
}

} // namespace sky::app
