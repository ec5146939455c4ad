#pragma once
// The About screen's back button at the top left: a tap returns to the settings screen.

#include "app/core/app_widget.h"

namespace sky::app {

class AboutBack final : public AppWidget {
  public:
    static constexpr const char* kImage = "spr_insight_back";
    static constexpr const char* kImageNight = "spr_insight_back_night";
    static constexpr double kX = 90, kY = 100; // px

    void on_create() override;
    void on_update() override;
    bool describe(Accessible& out) const override;
};

} // namespace sky::app
