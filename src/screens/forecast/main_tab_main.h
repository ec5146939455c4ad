#pragma once
// The forecast tabs under the home screen's place name: "RADAR", "HOURLY" and "DAILY",
// one kind of widget so one request reaches all three. HOURLY and DAILY open their panel
// (closing the other) and bring the home place's next lookup forward, whose answer gives
// the panel the city to fetch; RADAR only highlights itself, the app has no radar view.

#include "app/core/app_widget.h"

#include <string>
#include <string_view>

namespace sky::app {

class Choreo;

class MainTabMain final : public AppWidget {
public:
    static constexpr const char* kRadar = "RADAR";
    static constexpr const char* kHourly = "HOURLY";
    static constexpr const char* kDaily = "DAILY";
    static constexpr double kPoints = 28;       // bold
    static constexpr double kPadX = 15;         // px each side of the label
    static constexpr double kPadY = 5;          // px above and below the label, drawn
    static constexpr double kHitPadY = 10;      // px above and below the label, tapped
    static constexpr double kCorner = 30;       // px
    static constexpr int kRefreshFrames = 5;    // the home lookup after a tap

    explicit MainTabMain(std::string label) : txt(std::move(label)) {}

    void on_update() override;
    void on_draw(Canvas& canvas) override;
    bool describe(Accessible& out) const override;

    // Whether the pointer lies strictly inside the tab's tap rectangle (empty before the
    // first draw): the label's box, 10 px taller above and below than the pill drawn.
    bool under_pointer() const;

    std::string txt;        // the label
    int selected = 0;       // highlighted
    double half_width = 0;  // half the label's width + 15, measured at each draw (0 before the first)
    double height = 0;      // the label's height, measured at each draw

private:
    void tapped();
};

// The tab with that label, or null.
MainTabMain* main_tab(const Runtime& rt, std::string_view label);

// The home screen's opening and closing rows for the tab row; closing also sends the
// open panels and their overlay away.
void main_tabs_enter(Choreo& c);
void main_tabs_leave(Choreo& c);

} // namespace sky::app
