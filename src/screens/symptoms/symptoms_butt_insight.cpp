#include "screens/symptoms/symptoms_butt_insight.h"

#include "app/room_transition_controller.h"
#include "screens/symptoms/rm_symptoms_controller.h"

namespace sky::app {

void SymptomsButtInsight::on_create() { image = st().timeofday == 1 ? kImageNight : kImage; }

void SymptomsButtInsight::on_update()
{
    image = st().timeofday == 1 ? kImageNight : kImage;
    Input& in = input();
    if (!in.released() || !pointer_over_image()) return;
    in.consume_release();
    if (!rt().exists<RoomTransitionController>()) roomtransition_symptoms_close(rt(), ScreenId::rm_insight);
}

bool SymptomsButtInsight::describe(Accessible& out) const
{
    return describe_image_button(out, "Insight");
}

} // namespace sky::app
