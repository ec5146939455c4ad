#include "screens/breathing/breathing_button_begin.h"

#include "screens/breathing/breathing_controller.h"

namespace sky::app {

void BreathingButtonBegin::on_create() { image = kImage; }

void BreathingButtonBegin::on_update()
{
    Input& in = input();
    if (!in.released() || !pointer_over_image()) return;
    in.consume_release();
    if (BreathingController* ctl = rt().first<BreathingController>()) ctl->begin();
}


bool BreathingButtonBegin::describe(Accessible& out) const
{
    return describe_image_button(out, "Begin");
}

} // namespace sky::app
