#include "screens/symptoms/symptoms_cancel.h"

#include "app/room_transition_controller.h"
#include "screens/symptoms/rm_symptoms_todays_controller.h"

namespace sky::app {

void SymptomsCancel::on_create() { image = kImage; }

void SymptomsCancel::on_update()
{
    image = st().timeofday == 1 ? kImageNight : kImage;
    Input& in = input();
    if (!in.released()) return;
    if (!pointer_over_image()) return;
    in.consume_release();
    if (!rt().exists<RoomTransitionController>()) roomtransition_symptoms_todays_close(rt(), ScreenId::rm_symptoms);
}

bool SymptomsCancel::describe(Accessible& out) const
{
    return describe_image_button(out, "Cancel", kEscapeBack);
}

} // namespace sky::app
