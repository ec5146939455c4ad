#pragma once
// The tracked list's button that shows every slot's line again; the list handles its tap.

#include "app/core/app_widget.h"

namespace sky::app {

class SymptomsTrackedSymptomsShowAll final : public AppWidget {
  public:
    static constexpr const char* kImage = "spr_symptoms_show_all";

    void on_create() override { image = kImage; }
    bool describe(Accessible& out) const override { return describe_image_button(out, "Show all lines"); }
};

} // namespace sky::app
