#include "screens/symptoms/rm_symptoms_todays_controller.h"

#include "app/choreo.h"
#include "screens/symptoms/symptom_bar.h"
#include "screens/symptoms/symptoms_cancel.h"
#include "screens/symptoms/symptoms_continue.h"

namespace sky::app {

namespace {

constexpr double kButtonsAbove = 285; // px between the buttons' centres and the bottom

} // namespace

void RmSymptomsTodaysController::on_create() { roomtransition_symptoms_todays_open(rt()); }

void RmSymptomsTodaysController::on_draw(Canvas& canvas)
{
    const AppState& s = st();
    TextStyle t{.points = 36,
                .color = s.timeofday == 1 ? Color::white() : s.pal.col_base_dark,
                .halign = HAlign::center,
                .valign = VAlign::middle};
    canvas.text(rt().width() / 2, kTitleY, kTitle, t);
}

void roomtransition_symptoms_todays_open(Runtime& rt)
{
    Choreo c(rt);
    const double bar_x = (c.w() - SymptomBar::kMaxWidth) / 2;
    for (int num = 0; num < kSymptomSlots; ++num) {
        const double y = 240 + 240 * num;
        const double from = num % 2 == 0 ? -1000 : c.w() + 1000;
        SymptomBar& bar = c.enter<SymptomBar>("Middle", {from, y}, {bar_x, y}, 0.8 + 0.4 * num);
        bar.num = num;
    }
    auto& cancel = c.place<SymptomsCancel>("Middle", {-500, c.h() - kButtonsAbove});
    c.move(&cancel, {0.25 * c.w(), c.h() - kButtonsAbove}, 1.5, Ease::soft);
    auto& cont = c.place<SymptomsContinue>("Middle", {c.w() + 500, c.h() - kButtonsAbove});
    c.move(&cont, {0.75 * c.w(), c.h() - kButtonsAbove}, 1.5, Ease::soft);
    c.fab_enter(1.2);
}

void roomtransition_symptoms_todays_close(Runtime& rt, ScreenId target)
{
    auto c = Choreo::closing(rt, target);
    c.each<SymptomBar>([&](SymptomBar& bar, int i) { c.move_x(&bar, bar.start_x, 0.6 + 0.1 * i); });
    c.move<SymptomsCancel>({-500, c.h() - kButtonsAbove}, 1, Ease::soft);
    c.move<SymptomsContinue>({c.w() + 500, c.h() - kButtonsAbove}, 1, Ease::soft);
    c.fab_leave(1.2);
}

} // namespace sky::app
