#pragma once
// The "Back" pill at the top right of a developer screen: a tap returns to the index.

#include "app/core/app_widget.h"

namespace sky::devtools {

class DeveloperBackButton final : public app::AppWidget {
  public:
    static constexpr double kLeft = 930, kTop = 6, kRight = 1070, kBottom = 46; // px
    static constexpr const char* kLabel = "Back";

    void on_begin_update() override;
    void on_draw(Canvas& canvas) override;
};

} // namespace sky::devtools
