#include "screens/locations/locations_fadepart.h"

namespace sky::app {

void LocationsFadepart::on_create()
{
    image = kImage;
    image_index = st().timeofday == 1 ? 1 : 0;
}

void LocationsFadepart::on_draw(Canvas& canvas)
{
    // Stretched to three times its width: the 360 px picture spans the 1080 px screen.
    SpriteStyle look;
    look.scale_x = 3;
    look.opacity = opacity;
    canvas.sprite(image, static_cast<int>(image_index), x, y, look);
}

} // namespace sky::app
