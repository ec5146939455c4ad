#include "screens/about/rm_about_controller.h"

#include "app/choreo.h"
#include "screens/about/about_back.h"
#include "screens/about/about_card.h"

namespace sky::app {

void RmAboutController::on_create() { roomtransition_about_open(rt()); }

void roomtransition_about_open(Runtime& rt)
{
    Choreo c(rt);
    c.enter<AboutCard>("Middle", {c.w() + 1000, 0}, {0, 0}, 1.1);
    c.enter<AboutBack>("Foreground", {-200, AboutBack::kY}, {AboutBack::kX, AboutBack::kY}, 1.2);
    c.fab_enter(1.2);
}

void roomtransition_about_close(Runtime& rt, ScreenId target)
{
    auto c = Choreo::closing(rt, target);
    c.move<AboutCard>({c.w() + 1000, 0}, 0.6);
    c.move<AboutBack>({-200, AboutBack::kY}, 0.8);
    c.fab_leave(1.2);
}

} // namespace sky::app
