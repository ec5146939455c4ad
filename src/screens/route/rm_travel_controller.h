#pragma once
// The route planner's controller. On every entry the route starts empty: the stored route
// is removed from the save file and read back as its defaults. It scrolls the plan card
// and the route's cards as one column, and saves the route when the screen is left or the
// app ends while it is shown.

#include "app/core/app_widget.h"
#include "app/drag_scroll.h"

namespace sky::app {

class TravelPlanCard;

class RmTravelController final : public AppWidget, public DragScroll {
public:
    static constexpr double kCardTop = 150; // px, the plan card's top at rest

    void on_create() override;
    void on_screen_enter() override;
    void on_update() override;
    void on_screen_leave() override;
    void on_app_end() override;


private:
    void save_route();
};

void roomtransition_travel_open(Runtime& rt);
void roomtransition_travel_close(Runtime& rt, ScreenId target);

} // namespace sky::app
