#pragma once
// The settings screen's controller: brings in the units card, the delete-all-data button,
// the card of the app's own settings below them, and the menu. The screen has no closing
// choreography of its own: the menu leaves it through the home screen's, whose settings
// branch sends these widgets up and away.
//
// When the cards reach further down than the screen shows (a short window, a larger text
// size), a vertical drag scrolls them, down to where the last of them ends above the menu
// button. A drag that moved is no tap: its release switches nothing.

#include "app/core/app_widget.h"
#include "app/drag_scroll.h"

namespace sky::app {

class SettingsController final : public AppWidget {
  public:
    static constexpr double kCardY = 240;
    static constexpr double kDeleteAllY = 690;
    static constexpr double kPreferencesY = 800; // top of the second card, below the button
    static constexpr double kLeaveY = -450; // where the home screen's closing sends both
    static constexpr double kBottomRoom = 260; // px kept below the last card, for the menu button
    static constexpr double kDragSlop = 24;    // px a press may move and still be a tap

    void on_create() override;
    void on_update() override;
    // A row the keyboard's focus reaches out of sight is scrolled into view.
    void access_reveal(double y1, double y2) override;

    double scroll() const { return drag_.scroll_yy; } // px, 0 or negative
    // Where the cards show whole: above the menu button's room.
    double view_bottom() const { return rt().height() - kBottomRoom; }
    double scroll_min() const { return drag_.scroll_yy_min; }

  private:
    void apply_scroll();
    DragScroll drag_;
    double applied_ = 0; // the part of the scroll the widgets' y already hold
    double press_y_ = 0;
    bool moved_ = false;
};

void roomtransition_settings_open(Runtime& rt);
// The settings widgets' part of the home screen's closing choreography.
void roomtransition_settings_leave(Runtime& rt);

} // namespace sky::app
