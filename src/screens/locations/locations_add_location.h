#pragma once
// The add-location button at the bottom of the saved-locations screen: a release over it
// opens the add-location popup, unless one is open already.
//
// The screen's opening choreography slides it in:
//   auto& b = create_locations_add_location(rt, 0.5 * w, h + 450);
//   c.move(&b, {0.5 * w, h - 300}, 0.8);
// and its closing one sends it back: c.move<LocationsAddLocation>({0.5 * w, h + 450}, 1.2).

#include "app/core/app_widget.h"

namespace sky::app {

class LocationsAddLocation final : public AppWidget {
public:
    static constexpr const char* kImage = "spr_locations_add_location";
    static constexpr const char* kImageNight = "spr_locations_add_loc_night";

    void on_create() override;
    void on_update() override;
    bool describe(Accessible& out) const override;

    // Whether the pointer lies over the button's image (its bounding rectangle).
};

// Creates the button on the "FadeLayer" layer at (x, y).
LocationsAddLocation& create_locations_add_location(Runtime& rt, double x, double y);

} // namespace sky::app
