#pragma once
// The route planner's refresh button, top right above the plan card: a tap forgets the
// stored route and enters the route planner afresh, with an empty plan.

#include "app/choreo.h"
#include "app/refresh_button.h"

namespace sky::app {

class ButtonTravelRefresh final : public RefreshButton {
public:
    // Its place at rest: right of the plan card's title, clear of the card.
    static Pos place(const Choreo& c) { return {c.w() - 90, 80}; }

    void on_update() override;

    bool tapped = false; // the screen is being entered afresh: one tap is enough
};

} // namespace sky::app
