#pragma once
// The floating menu button: a tap fans out the six menu entries above it, a second tap
// folds them away.

#include "app/core/app_widget.h"

#include <array>
#include <string>

namespace sky::app {

class FabPlus final : public AppWidget {
public:
    static constexpr const char* kImage = "spr_fab_plus";       // the plus sign
    static constexpr const char* kCloseImage = "spr_fab_close"; // shown while the menu is open
    static constexpr int kEntries = 6;
    static constexpr double kDiscRadius = 84;     // px: the visible disc inside the image
    static constexpr double kRingWidth = 4;       // px: the night ring around it
    static constexpr double kRingOpacity = 0.85;  // of the white ring
    static constexpr double kScrimOpacity = 0.45; // of the black scrim behind the open menu

    void on_create() override;
    void on_update() override;
    void on_draw(Canvas& canvas) override;

    // 1 fans the entries out, 0 folds them away.
    void fab_plus_tween(int open);

    // Half the button image's width, the radius every screen places the button by.
    static double radius_of_image(const Runtime& rt);

    double radius = 32;
    int selected = 0; // 0 closed, 1 open
    std::string close_image = kCloseImage;
    std::array<int, kEntries> entries{}; // ids of the entries last fanned out; 0 none
};

} // namespace sky::app
