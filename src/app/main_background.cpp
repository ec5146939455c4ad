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
    image_loops = true; // held by Reduced Motion
}

void MainBackground::set_picture(const std::string& name)
{
    if (name == image) return;
    image = name;
    image_index = 0;
    mark_changed();
}

void MainBackground::on_draw(Canvas& canvas)
{
    if (image.empty() || opacity <= 0) return;
    canvas.sprite_stretched(image, static_cast<int>(std::floor(image_index)), 0, 0, canvas.width(), canvas.height(),
                            opacity, tint);
}

} // namespace sky::app
