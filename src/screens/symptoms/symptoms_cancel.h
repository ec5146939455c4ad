#pragma once
// Cancel on today's entry: back to the tracker, storing nothing.

#include "app/core/app_widget.h"

namespace sky::app {

class SymptomsCancel final : public AppWidget {
  public:
    static constexpr const char* kImage = "spr_symptoms_cancel";
    static constexpr const char* kImageNight = "spr_symptoms_cancel_night";

    void on_create() override;
    void on_update() override;
    bool describe(Accessible& out) const override;
};

} // namespace sky::app
