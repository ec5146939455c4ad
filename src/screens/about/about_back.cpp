#include "screens/about/about_back.h"

#include "app/room_transition_controller.h"
#include "app/screen_navigation.h"

namespace sky::app {

void AboutBack::on_create() { image = st().timeofday == 1 ? kImageNight : kImage; }

void AboutBack::on_update()
{
    image = st().timeofday == 1 ? kImageNight : kImage;
    Input& in = input();
    if (!in.released() || !pointer_over_image()) return;
    in.consume_release();
    if (!rt().exists<RoomTransitionController>()) close_current_screen(rt(), ScreenId::rm_settings);
}

bool AboutBack::describe(Accessible& out) const { return describe_image_button(out, "Back", kEscapeBack); }

} // namespace sky::app
