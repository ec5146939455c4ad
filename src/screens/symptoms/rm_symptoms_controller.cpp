#include "screens/symptoms/rm_symptoms_controller.h"

#include "app/choreo.h"

namespace sky::app {

void RmSymptomsController::on_create() { roomtransition_symptoms_open(rt()); }

void roomtransition_symptoms_open(Runtime& rt)
{
    Choreo(rt).fab_enter(1.2);
}

void roomtransition_symptoms_close(Runtime& rt, int screen_code) { Choreo::closing(rt, screen_code).fab_leave(1.2); }

} // namespace sky::app
