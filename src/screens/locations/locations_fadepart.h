#pragma once
// The decorative strip along the bottom edge of the locations screen, under which the list
// fades out. Day or night picture chosen once, at creation.

#include "app/core/app_widget.h"

namespace sky::app {

class LocationsFadepart final : public AppWidget {
public:
    static constexpr const char* kImage = "spr_locations_fadepart"; // frame 0 day, 1 night

    void on_create() override;
    void on_draw(Canvas& canvas) override;
};

} // namespace sky::app
