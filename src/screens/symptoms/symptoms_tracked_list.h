#pragma once
// The tracker's scrollable list of the five slots. It places its rows, show-all button and
// overlay every frame, turns a vertical drag into the scroll offset, and reads a gesture
// that moved less than 30 px as a tap: on a row's left part that slot's line alone is
// shown, on its right part the slot's rename/delete popup opens; show-all shows all lines.

#include "app/core/app_widget.h"

namespace sky::app {

class SymptomsTrackedList final : public AppWidget {
  public:
    static constexpr const char* kImage = "spr_symptoms_list";
    static constexpr const char* kImageNight = "spr_symptoms_list_night";
    static constexpr double kHalfWidth = 330, kWindow = 726;  // px: the list's visible window
    static constexpr double kHeader = 150;                    // px covered by the header
    static constexpr double kRowPitch = 150, kRowInset = 325; // px
    static constexpr double kShowAllBelow = 900;              // px below the origin
    static constexpr double kActionSplit = 210;               // px right of the centre: the popup part
    static constexpr double kMinOffset = -300;
    static constexpr double kTapSlop = 30; // px of vertical travel from which a gesture only scrolls

    void on_create() override;
    void on_begin_update() override;

    double offset = 0; // 0 at the top, down to -300
    bool dragging = false;
    double offset_at_press = 0, y_at_press = 0;
    double drag_factor = 1;

  private:
    void place_parts();
    void tap_at(double px, double py);
};

// Opens the rename/delete popup of slot k: from above the screen down to 240 px from the top.
void symptom_single_edit_open(Runtime& rt, int k);

} // namespace sky::app
