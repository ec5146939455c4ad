#include "app/room_transition_controller.h"


namespace sky::app {

void RoomTransitionController::on_update()
{
    ++timer;
    mark_changed(); // counting its frames, and what it shows follows the count
    // Asked again every frame from the count on; the runtime keeps the first ask of a frame,
    // and the controller created first gets there first.
    if (timer >= timer_max) goto_screen(rt(), room_target);
}

RoomTransitionController& room_transition_start(Runtime& rt, int frames, ScreenId target)
{
    const LayerId base = app_of(rt).state.layers.LAYER_base;
    const LayerRef layer = base >= 0 ? LayerRef(base) : LayerRef("base");
    return rt.create<RoomTransitionController>(layer, 0, 0, frames, target);
}

RoomTransitionController& room_transition_start(Runtime& rt, ScreenId target)
{
    return room_transition_start(rt, app_of(rt).state.room_transition_time, target);
}

} // namespace sky::app
