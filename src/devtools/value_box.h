#pragma once
// One value box of the sensor test panel (`Box`): its image with the value written on it.

#include "app/core/app_widget.h"

namespace sky::devtools {

class ValueBox final : public app::AppWidget {
  public:
    static constexpr const char* kImage = "spr_dev_value_box";
    static constexpr double kTextPoints = 16;

    void on_create() override;
    void on_draw(Canvas& canvas) override;

    double value = 0; // the last reading under the box's key; units of its sensor
};

} // namespace sky::devtools
