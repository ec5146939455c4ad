#include "screens/breathing/breathing_button_begin.h"

#include "screens/breathing/breathing_controller.h"

namespace sky::app {

void BreathingButtonBegin::on_create() { image = kImage; }

void BreathingButtonBegin::on_update()
{
    Input& in = input();
    if (!in.released() || !over_image()) return;
    in.consume_release();
    if (BreathingController* ctl = rt().first<BreathingController>()) ctl->begin();
}

bool BreathingButtonBegin::over_image() const
{
    const SpriteInfo info = rt().sprites().info(image);
    const double left = x - info.origin_x * scale, top = y - info.origin_y * scale;
    return mouse_check_area(left, top, left + info.width * scale, top + info.height * scale) == 1;
}

} // namespace sky::app
