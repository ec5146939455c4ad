#pragma once
// A raindrop of the breathing screen's first cycles: it falls from above the screen down
// and to the left, 30 degrees from the vertical, gathering speed, and removes itself once
// it has passed the bottom of the screen.

#include "app/core/app_widget.h"

namespace sky::app {

class BreathingBgRaindrop final : public AppWidget {
  public:
    static constexpr const char* kImage = "spr_breathing_raindrop"; // drawn tilted along its fall
    static constexpr double kDirection = 240;                       // degrees, counter-clockwise from the right
    static constexpr double kGravity = 0.05;                        // px per frame, per frame, along the fall

    void on_create() override;
    void on_update() override;

    double speed = 6; // px per frame
};

} // namespace sky::app
