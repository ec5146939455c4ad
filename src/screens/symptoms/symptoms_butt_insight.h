#pragma once
// The tracker's button to what the diary shows, under the button to today's entry.

#include "app/core/app_widget.h"

namespace sky::app {

class SymptomsButtInsight final : public AppWidget {
  public:
    static constexpr const char* kImage = "spr_symptoms_insight";
    static constexpr const char* kImageNight = "spr_symptoms_insight_night";
    static constexpr double kY = 880; // px: between the button to today's entry (750) and the list

    void on_create() override;
    void on_update() override;
    bool describe(Accessible& out) const override;
};

} // namespace sky::app
