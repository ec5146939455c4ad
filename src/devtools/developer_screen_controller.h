#pragma once
// The controller of one developer screen: fills the screen and creates the screen's
// developer widgets and its way back to the index.

#include "app/core/app_widget.h"
#include "devtools/developer_screens.h"

namespace sky::devtools {

class DeveloperScreenController final : public app::AppWidget {
  public:
    // The sensor panel's rows (px): buttons at x 400, from y 200, 120 apart, closer on a
    // canvas too short for thirteen such rows.
    static constexpr double kSensorX = 400, kSensorTop = 200, kSensorStep = 120, kSensorBottomMargin = 60;

    explicit DeveloperScreenController(DeveloperScreen which) : which_(which) {}

    void on_create() override;
    void on_draw(Canvas& canvas) override;

    DeveloperScreen which() const { return which_; }

  private:
    DeveloperScreen which_;
};

} // namespace sky::devtools
