#include "screens/insight/insight_back.h"

#include "app/room_transition_controller.h"
#include "screens/insight/rm_insight_controller.h"

namespace sky::app {

void InsightBack::on_create() { image = st().timeofday == 1 ? kImageNight : kImage; }

void InsightBack::on_update()
{
    image = st().timeofday == 1 ? kImageNight : kImage;
    Input& in = input();
    if (!in.released() || !pointer_over_image()) return;
    in.consume_release();
    if (!rt().exists<RoomTransitionController>()) roomtransition_insight_close(rt(), ScreenId::rm_symptoms);
}

bool InsightBack::describe(Accessible& out) const
{
    return describe_image_button(out, "Back", kEscapeBack);
}

} // namespace sky::app
