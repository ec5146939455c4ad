#pragma once
// The breathing screen's Begin button: a release over it starts the exercise 10 frames
// later, and a later release puts the start 10 frames off again. While it slides out after
// the start, a release over it starts the exercise over from its first cycle.

#include "app/core/app_widget.h"

namespace sky::app {

class BreathingButtonBegin final : public AppWidget {
  public:
    static constexpr const char* kImage = "spr_breathing_begin"; // the label is part of the image

    void on_create() override;
    void on_update() override;
    bool describe(Accessible& out) const override;

  private:
};

} // namespace sky::app
