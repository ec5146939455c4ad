#include "app/app_controller.h"

#include "app/app_start.h"
#include "app/screen_layers.h"
#include "app/time_of_day.h"

namespace sky::app {

void AppController::on_create()
{
    persistent = true;
    app_start(rt());
}

void AppController::on_screen_enter()
{
    rt().keyboard().hide();
    timer[0] = 2;
    create_app_layers(rt(), st().layers);
}

void AppController::on_timer(int index)
{
    // A returning user passes the splash screen before its logo appears.
    if (index == 0 && rt().screen() == "rm_splash" && st().mainscreen_emptystate_show == 0) rt().goto_screen("rm_main");
}

void AppController::on_update()
{
    AppState& s = st();
    s.timeofday = time_of_day(rt().clock().now(), s.hour_night_start, s.hour_night_end);
    s.pal.col_card_base = s.timeofday == 1 ? Color(0, 65, 107) : Color::white();
}

} // namespace sky::app
