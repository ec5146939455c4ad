#include "screens/breathing/breathing_bg_raindrop.h"

#include <cmath>
#include <numbers>

namespace sky::app {

void BreathingBgRaindrop::on_create()
{
    image = kImage;
    opacity = 0.5;
}

void BreathingBgRaindrop::on_update()
{
    speed += kGravity;
    mark_changed(); // falling
    const double a = kDirection * std::numbers::pi / 180;
    x += speed * std::cos(a);
    y -= speed * std::sin(a); // screen y grows downwards
    if (y > rt().height()) remove();
}

} // namespace sky::app
