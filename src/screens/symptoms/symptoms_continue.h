#pragma once
// Continue on today's entry: enabled once every named slot has a level; stores today's
// levels, with the home place's weather of the last hour when there is such an answer,
// and goes back to the tracker.

#include "app/core/app_widget.h"

#include <array>

namespace sky::app {

class SymptomsContinue final : public AppWidget {
  public:
    static constexpr const char* kImage = "spr_symptoms_continue";
    static constexpr const char* kImageNight = "spr_symptoms_continue_night";

    void on_create() override;
    void on_update() override;
    bool describe(Accessible& out) const override;

    // Every slot has a bar with a level, or its title needs none.
    bool ready() const;
    // The five bars' levels, in slot order.
    std::array<int, kSymptomSlots> levels() const;

    bool enabled = false;
};

} // namespace sky::app
