#include "screens/symptoms/symptoms_butt_todays.h"

#include "app/room_transition_controller.h"
#include "screens/symptoms/rm_symptoms_controller.h"

namespace sky::app {

void SymptomsButtTodays::on_update()
{
    Input& in = input();
    if (!in.released()) return;
    const SpriteInfo info = rt().sprites().info(image);
    const double left = x - info.origin_x, top = y - info.origin_y;
    if (mouse_check_area(left, top, left + info.width, top + info.height) != 1) return;
    in.consume_release();
    if (!rt().exists<RoomTransitionController>()) roomtransition_symptoms_close(rt(), 8);
}

} // namespace sky::app
