#pragma once
// The route planner's controller. On every entry the route starts empty: the stored route
// is removed from the save file and read back as its defaults. It scrolls the plan card
// and the route's cards as one column, and saves the route when the screen is left or the
// app ends while it is shown.

#include "app/app_widget.h"

namespace sky::app {

class TravelPlanCard;

class RmTravelController final : public AppWidget {
public:
    static constexpr double kCardTop = 150; // px, the plan card's top at rest

    void on_create() override;
    void on_screen_enter() override;
    void on_update() override;
    void on_screen_leave() override;
    void on_app_end() override;

    double scroll_yy = 0; // px, 0 or negative
    double scroll_yy_min = 0, scroll_yy_max = 0;
    int dragging = 0;
    double yy_start = 0;
    double scroll_yy_init = 0;
    double drag_mult = 1;

private:
    void save_route();
};

void roomtransition_travel_open(Runtime& rt);
void roomtransition_travel_close(Runtime& rt, int screen_code);

} // namespace sky::app
