#include "screens/route/rm_travel_controller.h"

#include "app/choreo.h"

namespace sky::app {

void RmTravelController::on_create() { roomtransition_travel_open(rt()); }

void roomtransition_travel_open(Runtime& rt)
{
    Choreo(rt).fab_enter(1.2);
}

void roomtransition_travel_close(Runtime& rt, int screen_code) { Choreo::closing(rt, screen_code).fab_leave(1.2); }

} // namespace sky::app
