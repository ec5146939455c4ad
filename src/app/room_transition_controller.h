#pragma once
// Counts the frames of a screen transition and then enters the target screen.

#include "app/core/app_widget.h"
#include "app/core/screen_id.h"

namespace sky::app {

class RoomTransitionController final : public AppWidget {
public:
    RoomTransitionController(int frames, ScreenId target) : timer_max(frames), room_target(target) {}

    void on_update() override;

    int timer = 0;                    // frames counted
    int timer_max;                    // frames after which the target is entered
    ScreenId room_target = ScreenId::rm_main;
};

// Creates the transition controller on the "base" app layer: room_transition_time frames
// towards the target screen.
RoomTransitionController& room_transition_start(Runtime& rt, ScreenId target);
// The same with an explicit length and target (the splash screen's 50 frames).
RoomTransitionController& room_transition_start(Runtime& rt, int frames, ScreenId target);

} // namespace sky::app
