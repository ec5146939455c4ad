#pragma once
// Counts the frames of a screen transition and then enters the target screen.

#include "app/core/app_widget.h"

#include <string>

namespace sky::app {

class RoomTransitionController final : public AppWidget {
public:
    RoomTransitionController(int frames, std::string target) : timer_max(frames), room_target(std::move(target)) {}

    void on_update() override;

    int timer = 0;                    // frames counted
    int timer_max;                    // frames after which the target is entered
    std::string room_target = "rm_main";
};

// Creates the transition controller on the "base" app layer: room_transition_time frames
// towards the screen of screen_code.
RoomTransitionController& room_transition_start(Runtime& rt, int screen_code);
// The same with an explicit length and target (the splash screen's 50 frames).
RoomTransitionController& room_transition_start(Runtime& rt, int frames, const std::string& target);

} // namespace sky::app
