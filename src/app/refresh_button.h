#pragma once
// The round refresh button of the home screen and of the route planner: its image, the
// disc that takes a tap and the turn it makes when tapped. What a tap does is the
// screen's own (ButtonMainpageRefresh, ButtonTravelRefresh).

#include "app/core/app_widget.h"

namespace sky::app {

class RefreshButton : public AppWidget {
public:
    static constexpr const char* kImage = "spr_button_refresh";
    // A finger needs at least 120 px whatever the image's size.
    static constexpr double kMinRadius = 60;

    // Its hit radius for the current artwork.
    static double radius_for(const Runtime& rt);

    void on_create() override;
    bool describe(Accessible& out) const override;

    double radius = kMinRadius; // hit radius: half the image's width, taken at creation

protected:
    // Whether this frame's release landed on the disc; if so it is taken.
    bool take_tap();
    // Turns and shrinks a little over a second, as the screen goes.
    void spin();
};

} // namespace sky::app
