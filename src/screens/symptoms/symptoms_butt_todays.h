#pragma once
// The tracker's button to today's entry.

#include "app/core/app_widget.h"

namespace sky::app {

class SymptomsButtTodays final : public AppWidget {
  public:
    static constexpr const char* kImage = "spr_symptoms_butt_todays";

    void on_create() override { image = kImage; }
    void on_update() override;
    bool describe(Accessible& out) const override;
};

} // namespace sky::app
