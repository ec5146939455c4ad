#pragma once
// The app's lettering under the splash logo: fades in and glides up, slowing as it arrives.

#include "app/core/app_widget.h"

namespace sky::app {

class SplashLogoText final : public AppWidget {
public:
    static constexpr const char* kImage = "spr_splash_logo_text";
    static constexpr double kOpacityStep = 0.03; // per frame
    static constexpr double kGlide = 0.15;       // share of the remaining distance per frame

    void on_create() override;
    void on_update() override;

    double y_target = 0;
};

} // namespace sky::app
