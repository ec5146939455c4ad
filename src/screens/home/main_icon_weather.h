#pragma once
// The large weather icon in its ringed disc: the outer ring takes the day card's colour,
// the image is chosen by each assessment of the home place. It goes back and forth through
// its frames, unless Reduced Motion holds it still on its first.

#include "app/core/app_widget.h"

#include <string>

namespace sky::app {

class MainIconWeather final : public AppWidget {
public:
    void on_create() override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;

    // A new icon plays from its first frame; the same one asked for again runs on.
    void set_icon(const std::string& name);

    // Moved by the home screen's choreographies; at rest 240, 5, 20 and 1.
    double circle_radius = 0; // px before scale_factor
    double bb_white = 0;      // white ring, a third of its width in px
    double bb_green = 0;      // outer ring, a third of its width in px
    double alpha_mult = 0;    // opacity of the discs; the image has the widget's own
    double scale_factor = 0.75;
    Color col_outline{65, 181, 158};
    Color col_circle_base{45, 154, 190};
};

} // namespace sky::app
