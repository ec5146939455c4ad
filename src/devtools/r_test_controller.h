#pragma once
// The developer screens' index, `r_test`: one row a developer screen and a way back to
// the app; a tap on a row enters its screen.

#include "app/core/app_widget.h"

namespace sky::devtools {

class RTestController final : public app::AppWidget {
  public:
    static constexpr double kRowLeft = 60, kRowTop = 220, kRowHeight = 120; // px
    static constexpr const char* kBackRow = "Back to the app";

    void on_update() override;
    void on_draw(Canvas& canvas) override;

    // The row under a point: 0 .. 5 the developer screens, 6 back to the app; -1 none.
    int row_at(double px, double py) const;
};

} // namespace sky::devtools
