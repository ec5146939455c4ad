#pragma once
// The home screen's refresh button, right of the header: a tap enters the home screen
// afresh, which looks the home place up again, asking the services now rather than
// reusing a recent answer.

#include "app/core/app_widget.h"

namespace sky::app {

class ButtonMainpageRefresh final : public AppWidget {
public:
    static constexpr const char* kImage = "spr_button_refresh";
    // A finger needs at least 120 px whatever the image's size.
    static constexpr double kMinRadius = 60;
    static constexpr double kInsetRight = 90; // px from the right edge to its centre

    // Its hit radius for the current artwork.
    static double radius_for(const Runtime& rt);

    void on_create() override;
    void on_update() override;
    bool describe(Accessible& out) const override;

    double radius = kMinRadius; // hit radius: half the image's width, taken at creation
};

} // namespace sky::app
