#pragma once
// One entry of the floating menu: its picture, a label pill to its left, and a tap that
// closes the current screen towards the entry's screen.

#include "app/core/app_widget.h"

#include <array>

namespace sky::app {

class FabTab final : public AppWidget {
public:
    static constexpr const char* kImage = "spr_fab_tab"; // frame i is entry i's picture
    static constexpr std::array<const char*, 6> kLabels = {"Home",            "Locations", "Route Planner",
                                                           "Symptom Tracker", "Settings",  "Breathing"};

    FabTab(int entry_index, int menu_id) : index(entry_index), menu(menu_id) {}

    void on_create() override;
    void on_begin_update() override;
    void on_timer(int index) override;
    // The menu has closed: the entry goes `frames` from now.
    void remove_in(int frames) { timer[0] = frames; }
    void on_draw(Canvas& canvas) override;
    bool describe(Accessible& out) const override;

    const char* label() const { return kLabels[static_cast<std::size_t>(index)]; }
    // Whether a point lies on the entry: its picture (within the hit radius) or its label.
    bool hit(double px, double py) const;

    int index;         // entry index, also the screen_code it leads to
    int menu;          // id of the menu button that fanned it out
    double radius = 0; // hit radius, from the current scale
};

} // namespace sky::app
