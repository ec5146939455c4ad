#include "app/rm_splash_controller.h"

#include "app/background.h"
#include "app/choreo.h"
#include "app/room_transition_controller.h"
#include "app/splash_logo.h"
#include "app/splash_logo_text.h"

#include <algorithm>

namespace sky::app {

void RmSplashController::on_create()
{
    // Deleting all data comes back here: the backdrop made on the first visit stays.
    if (!rt().exists<Background>()) rt().create<Background>("BG_Instances", 0, 0);
    timer[0] = 5;
}

void RmSplashController::on_timer(int index)
{
    if (index == 0 && !rt().exists<SplashLogo>())
        rt().create<SplashLogo>("Foreground", 0.5 * rt().width(), 0.5 * rt().height() - 150);
}

void roomtransition_splash_close(Runtime& rt)
{
    room_transition_start(rt, std::max(app_of(rt).state.room_transition_time, 50), ScreenId::rm_main);
    Choreo c(rt);
    if (SplashLogo* logo = rt.first<SplashLogo>()) {
        c.move_y(logo, 450, 1).scale_to(logo, 0, 1).fade_to(logo, 0, 1);
        c.tween(logo, &SplashLogo::circle_radius, 240, 1).tween(logo, &SplashLogo::text_x, -1000, 1);
    }
    if (Background* bg = background_of(rt)) bg->blend_to(Background::kSky, 1.5, Ease::pop);
    c.move_x<SplashLogoText>(c.w() + 600, 1);
}

} // namespace sky::app
