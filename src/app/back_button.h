#pragma once
// The back button at the top left of the About and insight screens: the back image by day
// or at night, and a tap that leaves the screen the way the screen says, unless a screen
// change is already under way.

#include "app/core/app_widget.h"

namespace sky::app {

class BackButton : public AppWidget {
  public:
    static constexpr const char* kImage = "spr_insight_back";
    static constexpr const char* kImageNight = "spr_insight_back_night";
    static constexpr double kX = 90, kY = 100; // px

    void on_create() override;
    void on_update() override;
    bool describe(Accessible& out) const override;

  protected:
    virtual void leave(Runtime& rt) = 0;
};

} // namespace sky::app
