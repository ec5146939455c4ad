#pragma once
// Drawn over the tracked list's rows: masks in the backdrop's colour above and below the
// list's window, so rows scrolled out of it vanish, then the shadows and the header.

#include "app/core/app_widget.h"

namespace sky::app {

class SymptomsTrackedListFg final : public AppWidget {
  public:
    static constexpr const char* kShadowOuter = "spr_symptoms_list_shadow_outer";
    static constexpr const char* kShadowInner = "spr_symptoms_list_shadow_inner";
    static constexpr const char* kHeader = "spr_symptoms_list_header";
    static constexpr const char* kHeaderNight = "spr_symptoms_list_header_night";

    void on_draw(Canvas& canvas) override;
};

} // namespace sky::app
