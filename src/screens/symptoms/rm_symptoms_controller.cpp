#include "screens/symptoms/rm_symptoms_controller.h"

#include "app/choreo.h"
#include "screens/symptoms/symptoms_butt_insight.h"
#include "screens/symptoms/symptoms_butt_todays.h"
#include "screens/symptoms/symptoms_graph.h"
#include "screens/symptoms/symptoms_tracked_list.h"

namespace sky::app {

namespace {

constexpr double kGraphTop = 150, kButtonY = 750, kListAboveBottom = 945; // px

} // namespace

void RmSymptomsController::on_create() { roomtransition_symptoms_open(rt()); }

void roomtransition_symptoms_open(Runtime& rt)
{
    Choreo c(rt);
    const double mid = 0.5 * c.w();
    c.enter<SymptomsGraph>("Middle", {c.w() + 1000, kGraphTop}, {mid, kGraphTop}, 1.1);
    c.enter<SymptomsButtTodays>("Foreground", {-600, kButtonY}, {mid, kButtonY}, 1.6);
    c.enter<SymptomsButtInsight>("Foreground", {c.w() + 600, SymptomsButtInsight::kY}, {mid, SymptomsButtInsight::kY},
                                 1.7);
    c.enter<SymptomsTrackedList>("Base", {-1000, c.h() - kListAboveBottom}, {mid, c.h() - kListAboveBottom}, 1.4);
    c.fab_enter(1.2);
}

void roomtransition_symptoms_close(Runtime& rt, ScreenId target)
{
    auto c = Choreo::closing(rt, target);
    c.move<SymptomsGraph>({c.w() + 1000, kGraphTop}, 0.6);
    c.move<SymptomsButtTodays>({-600, kButtonY}, 1.2);
    c.move<SymptomsButtInsight>({c.w() + 600, SymptomsButtInsight::kY}, 1.2);
    c.move<SymptomsTrackedList>({-1000, c.h() - kListAboveBottom}, 0.9);
    c.fab_leave(1.2);
}

} // namespace sky::app
