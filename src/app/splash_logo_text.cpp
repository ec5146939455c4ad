#include "app/splash_logo_text.h"

#include <algorithm>

namespace sky::app {

void SplashLogoText::on_create()
{
    image = kImage;
    x = 0.5 * rt().width();
    y = 0.5 * rt().height() + 300;
    y_target = 0.5 * rt().height() + 150;
    opacity = 0;
}

void SplashLogoText::on_update()
{
    const double was_opacity = opacity, was_y = y;
    opacity = std::min(1.0, opacity + kOpacityStep);
    if (y > y_target) y -= kGlide * (y - y_target);
    if (opacity != was_opacity || y != was_y) mark_changed(); // fading in and rising
}

} // namespace sky::app
