#pragma once
// The home screen's header: the home place's short name in a pill, with the edit icon to
// its left. A tap on either opens the place picker. Under the pill, in small type, how old
// the weather on screen is when that is worth saying (weather/freshness.h).

#include "app/core/app_widget.h"

#include <string>

namespace sky::app {

class MainLocation final : public AppWidget {
public:
    static constexpr const char* kEditIcon = "spr_button_location_edit";
    static constexpr double kPoints = 36;
    static constexpr double kPadding = 30;   // px between the text and the pill's ends
    static constexpr double kEditReach = 120; // px left of the pill that the tap area takes in
    static constexpr double kGap = 20;       // px kept free before the refresh button
    static constexpr double kMinScale = 0.75; // a long name shrinks this far, then is cut
    // The line fits between the pill and the tab row below (105 px under the pill's text top).
    static constexpr double kFreshPoints = 18;
    static constexpr double kFreshGap = -2;   // px from the pill to the line's box, whose top is mostly leading
    static constexpr int kFreshFrames = 60;   // the line is found anew once a second

    void on_create() override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;

    std::string text; // the short name when created; a later change shows on the next entry
    double ww = 0;    // half the pill's width, measured at each draw
    double hh = 0;    // the text's height, measured at each draw
    std::string freshness; // the line under the pill; empty: nothing to say

private:
    double max_text_width() const; // px the name may take at most
    void find_freshness();
    int fresh_wait_ = 0;
    bool measured_ = false; // no tap area before the first draw
};

} // namespace sky::app
