#include "screens/locations/rm_locations_controller.h"

#include "app/choreo.h"

namespace sky::app {

void RmLocationsController::on_create() { roomtransition_locations_open(rt()); }

void roomtransition_locations_open(Runtime& rt)
{
    Choreo(rt).fab_enter(1.2);
}

void roomtransition_locations_close(Runtime& rt, int screen_code) { Choreo::closing(rt, screen_code).fab_leave(0.8); }

} // namespace sky::app
