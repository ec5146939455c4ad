#pragma once
// The home screen's header: the home place's short name in a pill, with the edit icon to
// its left. A tap on either opens the place picker. Under the tab row, in small type on a
// veil of its own (clear of the tabs' pills, and of the backdrop's stars and rays moving
// behind it), how old the weather on screen is when that is worth saying
// (weather/freshness.h).

#include "app/core/app_widget.h"
#include "app/text_fit.h"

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
    // The line lies under the tab row (whose pills end some 160 px under the header's top)
    // and above the weather icon's ring.
    static constexpr double kFreshPoints = 19.5; // capitals 18 px tall
    static constexpr double kFreshTop = 172;  // px under the header's top
    static constexpr double kTabPoints = 28;  // the forecast tabs' labels, bold, above the line
    static constexpr double kFreshPadX = 14, kFreshPadY = 3; // px of veil around the text
    static constexpr double kFreshCorner = 10; // px; the veil's corners leave the text's box covered
    static constexpr int kFreshFrames = 60;   // the line is found anew once a second

    void on_create() override;
    void on_update() override;
    void on_timer(int index) override;
    void on_draw(Canvas& canvas) override;
    // The header as a button, and the freshness line under it.
    void describe_all(std::vector<Accessible>& out) const override;

    std::string text; // the short name when created; a later change shows on the next entry
    double ww = 0;    // half the pill's width, measured when the name changes
    double hh = 0;    // the text's height, measured when the name changes
    std::string freshness; // the line under the pill; empty: nothing to say

private:
    double max_text_width() const; // px the name may take at most
    void find_freshness();
    void measure(); // the pill's size for the name as it is now
    FittedText shown_;
    std::string measured_text_;
    double measured_limit_ = 0;
    bool measured_ = false;
};

} // namespace sky::app
