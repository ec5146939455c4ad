#pragma once
// The splash logo: a light disc closing in on the animated logo, and a blinking
// "Tap to continue". A tap anywhere, or the end of the animation, leaves the splash screen.

#include "app/core/app_widget.h"

namespace sky::app {

class SplashLogo final : public AppWidget {
public:
    static constexpr const char* kImage = "spr_splash_logo";
    static constexpr double kBlinkTop = 0.9, kBlinkBottom = 0.5, kBlinkStep = 0.005; // per frame

    void on_create() override;
    void on_timer(int index) override;
    void on_update() override;
    void on_animation_end() override;
    void on_draw(Canvas& canvas) override;
    bool describe(Accessible& out) const override;

    double circle_radius = 0; // of the disc behind the logo
    Color background_col;     // the disc's colour
    double alpha = 0;         // blink level of "Tap to continue"
    bool blink_rising = true;
    double text_x = 0;        // centre of "Tap to continue"
};

} // namespace sky::app
