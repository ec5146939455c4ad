#include "screens/home/main_icon_weather.h"

#include "platform/canvas.h"
#include "screens/home/main_card_info.h"

#include <cmath>

namespace sky::app {

namespace {

constexpr double kAnimationStep = 0.5; // frames per frame

} // namespace

void MainIconWeather::on_create()
{
    scale = 0;
    opacity = 0;
    // Forward once, then back and forth between frame 1 and the last: stepped by the
    // runtime, held still on the first by Reduced Motion.
    image_speed = kAnimationStep;
    image_bounce = true;
    image_bounce_low = 1;
    image_loops = true;
    col_outline = st().pal.col_card_outline;
}

void MainIconWeather::set_icon(const std::string& name)
{
    if (name == image) return;
    image = name;
    image_index = 0;
    image_speed = kAnimationStep;
    mark_changed();
}

void MainIconWeather::on_update()
{
    Color outline = col_outline;
    if (const MainCardInfo* card = rt().first<MainCardInfo>()) outline = card->col_outline;
    const Color base = st().timeofday == 1 ? st().pal.col_bg_nighttime : st().pal.col_base_light;
    if (!(outline == col_outline) || !(base == col_circle_base)) mark_changed();
    col_outline = outline;
    col_circle_base = base;
}

void MainIconWeather::on_draw(Canvas& canvas)
{
    const double k = scale_factor;
    canvas.circle(x, y, (circle_radius + 3 * bb_green) * k, col_outline, alpha_mult);
    canvas.circle(x, y, (circle_radius + 3 * bb_white) * k, Color::white(), alpha_mult);
    canvas.circle(x, y, circle_radius * k, col_circle_base, alpha_mult);
    if (image.empty()) return;
    const SpriteInfo info = rt().sprites().info(image);
    SpriteStyle s;
    s.scale_x = s.scale_y = 2 * k * scale;
    s.opacity = opacity;
    // Centred whatever the image's own origin.
    const double dx = (info.origin_x - info.width / 2) * s.scale_x;
    const double dy = (info.origin_y - info.height / 2) * s.scale_y;
    canvas.sprite(image, static_cast<int>(std::floor(image_index)), x + dx, y + dy, s);
}

} // namespace sky::app
