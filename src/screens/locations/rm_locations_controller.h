#pragma once
// The saved-locations screen's controller: reloads the places on entry and has each looked
// up again, scrolls the list of cards, and saves the places when the screen ends.

#include "app/core/app_widget.h"
#include "app/drag_scroll.h"

namespace sky::app {

class RmLocationsController final : public AppWidget, public DragScroll {
public:
    static constexpr double kCardTop = 150;   // px, top of the first card
    static constexpr double kCardPitch = 360; // px between card tops
    static constexpr double kListFoot = 480;  // px above the bottom: the add button and the fade below the list
    static constexpr int kGapCloseDelay = 20;       // frames after a deletion's slide-out begins
    static constexpr double kSettleSeconds = 0.5;   // the cards' move into their rows
    static constexpr int kSettleTimer = 3;

    void on_create() override;
    void on_screen_enter() override;
    void on_update() override;
    void on_screen_leave() override;
    void on_app_end() override;
    void on_timer(int index) override;
    void access_reveal(double y1, double y2) override;

    // After `frames`, every card that shows a place moves to its slot's row, and the list's
    // scroll comes back within its new bounds.
    void settle_cards(int frames);

    int locations_count = 0; // the global count as it was at creation

    // The lowest scroll offset for a list of this many cards.
    static double scroll_bound(int cards);

private:
    void look_up_every_slot();
};

void roomtransition_locations_open(Runtime& rt);
void roomtransition_locations_close(Runtime& rt, ScreenId target);

} // namespace sky::app
