#pragma once
// The route planner's refresh button, top right above the plan card: a tap forgets the
// stored route and enters the route planner afresh, with an empty plan.

#include "app/choreo.h"
#include "app/core/app_widget.h"

namespace sky::app {

class ButtonTravelRefresh final : public AppWidget {
public:
    static constexpr const char* kImage = "spr_button_refresh";
    // A finger needs at least 120 px whatever the image's size.
    static constexpr double kMinRadius = 60;

    // Its place at rest: right of the plan card's title, clear of the card.
    static Pos place(const Choreo& c) { return {c.w() - 90, 80}; }

    void on_create() override;
    void on_update() override;
    bool describe(Accessible& out) const override;

    double radius = kMinRadius; // hit radius: half the image's width, taken at creation
    bool tapped = false;        // the screen is being entered afresh: one tap is enough
};

} // namespace sky::app
