#include "screens/breathing/breathing_controller.h"

#include "app/choreo.h"

namespace sky::app {

void BreathingController::on_create() { roomtransition_breathing_open(rt()); }

void roomtransition_breathing_open(Runtime& rt)
{
    Choreo(rt).fab_enter(1.2);
}

void roomtransition_breathing_close(Runtime& rt, int screen_code) { Choreo::closing(rt, screen_code).fab_leave(1.2); }

} // namespace sky::app
