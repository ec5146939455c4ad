#include "app/back_button.h"

#include "app/room_transition_controller.h"

namespace sky::app {

void BackButton::on_create() { image = st().timeofday == 1 ? kImageNight : kImage; }

void BackButton::on_update()
{
    image = st().timeofday == 1 ? kImageNight : kImage;
    Input& in = input();
    if (!in.released() || !pointer_over_image()) return;
    in.consume_release();
    if (!rt().exists<RoomTransitionController>()) leave(rt());
}

bool BackButton::describe(Accessible& out) const { return describe_image_button(out, "Back", kEscapeBack); }

} // namespace sky::app
