#pragma once
// The saved-locations screen's controller: reloads the places on entry and has each looked
// up again, scrolls the list of cards, and saves the places when the screen ends.

#include "app/app_widget.h"

namespace sky::app {

class RmLocationsController final : public AppWidget {
public:
    static constexpr double kCardTop = 150;   // px, top of the first card
    static constexpr double kCardPitch = 360; // px between card tops

    void on_create() override;
    void on_screen_enter() override;
    void on_update() override;
    void on_screen_leave() override;
    void on_app_end() override;

    int locations_count = 0; // the global count as it was at creation
    double scroll_yy = 0;    // px, 0 or negative
    double scroll_yy_min = 0, scroll_yy_max = 0;
    int dragging = 0;
    double yy_start = 0;
    double scroll_yy_init = 0;
    double drag_mult = 1;

private:
    void look_up_every_slot();
};

void roomtransition_locations_open(Runtime& rt);
void roomtransition_locations_close(Runtime& rt, int screen_code);

} // namespace sky::app
