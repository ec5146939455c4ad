#include "screens/symptoms/symptoms_butt_todays.h"

#include "app/room_transition_controller.h"
#include "screens/symptoms/rm_symptoms_controller.h"

namespace sky::app {

void SymptomsButtTodays::on_update()
{
    Input& in = input();
    if (!in.released()) return;
    if (!pointer_over_image()) return;
    in.consume_release();
    if (!rt().exists<RoomTransitionController>()) roomtransition_symptoms_close(rt(), ScreenId::rm_symptoms_todays);
}

bool SymptomsButtTodays::describe(Accessible& out) const
{
    return describe_image_button(out, "Today's entry");
}

} // namespace sky::app
