#include "app/main_background.h"

#include "platform/canvas.h"

#include <cmath>

namespace sky::app {

namespace {

constexpr double kLoopSpeed = 0.5; // frames per frame

} // namespace

void MainBackground::on_create()
{
    opacity = 0;
    image_speed = kLoopSpeed;
}

void MainBackground::on_update()
{
    // Read every frame, so that the settings row takes effect at once.
    if (st().prefs.reduced_motion) {
        image_speed = 0;
        image_index = 0;
    } else {
        image_speed = kLoopSpeed;
    }
}

void MainBackground::set_picture(const std::string& name)
{
    if (name == image) return;
    image = name;
    image_index = 0;
}

void MainBackground::on_draw(Canvas& canvas)
{
    if (image.empty() || opacity <= 0) return;
    canvas.sprite_stretched(image, static_cast<int>(std::floor(image_index)), 0, 0, canvas.width(), canvas.height(),
                            opacity, tint);
}

} // namespace sky::app
