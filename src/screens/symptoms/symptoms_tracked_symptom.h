#pragma once
// One row of the tracked list: the slot's colour chip, its title and the edit icon, faded
// while the slot's line is hidden. The list places it and handles its taps.

#include "app/core/app_widget.h"

namespace sky::app {

class SymptomsTrackedSymptom final : public AppWidget {
  public:
    static constexpr const char* kImage = "spr_symptoms_row";
    static constexpr const char* kImageNight = "spr_symptoms_row_night";
    static constexpr const char* kChip = "spr_symptoms_chip";
    static constexpr const char* kEditIcon = "spr_symptoms_edit_icon";
    static constexpr double kWidth = 650, kHeight = 114;             // px, origin top-left
    static constexpr double kTitleX = 180, kMidY = 57, kEditX = 585; // px from the origin

    void on_create() override { image = kImage; }
    void on_update() override;
    void on_draw(Canvas& canvas) override;
    // Its two parts while it shows in the list: its line alone, and its edit popup.
    void describe_all(std::vector<Accessible>& out) const override;

    bool contains(double px, double py) const { return px > x && px < x + kWidth && py > y && py < y + kHeight; }
    bool line_shown() const;

    int slot = 0;
};

} // namespace sky::app
