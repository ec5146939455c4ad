#include "screens/route/rm_travel_controller.h"

#include "app/choreo.h"
#include "app/location_search_controller.h"
#include "app/place_picker.h"
#include "screens/route/button_travel_refresh.h"
#include "screens/route/travel_card_location.h"
#include "screens/route/travel_plan_card.h"
#include "storage/save_file.h"

#include <algorithm>

namespace sky::app {

void RmTravelController::on_create() { roomtransition_travel_open(rt()); }

void RmTravelController::on_screen_enter()
{
    AppState& s = st();
    TravelState& t = s.travel;
    if (!storage::ini_travel_remove(rt().data_dir(), s)) s.notices.post(kNoticeSaveFailed);
    for (TravelPoint& p : t.stopover) p.shortname.clear();
    storage::ini_travel_load(rt().data_dir(), s);

    // Stops kept in the file are looked up again on their slot channels. A stop without
    // a name (always so once the section is gone) sends nothing: there is no place to find.
    LocationSearchController* lookups = LocationSearchController::find(rt());
    const int last = std::clamp(t.travel_locations_count, 0, kTravelStopovers - 1);
    for (int i = 0; lookups && i <= last; ++i)
        if (!t.stopover[i].name.empty()) lookups->lookup_slot(i, t.stopover[i].name, *this);
}

void RmTravelController::on_update()
{
    const TravelPlanCard* plan = rt().first<TravelPlanCard>();
    const auto cards = rt().all_of<TravelCardLocation>();
    const double n = static_cast<double>(cards.size());
    const double plan_hh = plan ? plan->hh : 540;
    scroll_yy_min = std::min(0.0, rt().height() - 300 - (kCardTop + plan_hh + 270 + 360 * n));

    // The picker over the screen keeps the column still.
    follow_drag(input(), !rt().exists<PlacePicker>());

    for (TravelCardLocation* c : cards) c->yy_add = scroll_yy;
    if (auto* p = rt().first<TravelPlanCard>()) p->yy_add = scroll_yy;
}

void RmTravelController::save_route()
{
    AppState& s = st();
    if (!storage::ini_travel_save(rt().data_dir(), s)) s.notices.post(kNoticeSaveFailed);
}

void RmTravelController::on_screen_leave() { save_route(); }

void RmTravelController::on_app_end() { save_route(); }

void roomtransition_travel_open(Runtime& rt)
{
    Choreo c(rt);
    const double mid = 0.5 * c.w();
    c.enter<TravelPlanCard>("FadeLayer", {mid, -900}, {mid, RmTravelController::kCardTop}, 1.1);
    const Pos refresh = ButtonTravelRefresh::place(c);
    c.enter<ButtonTravelRefresh>("Tabs", {c.w() + 300, refresh.y}, refresh, 1);
    c.fab_enter(1.2);
}

void roomtransition_travel_close(Runtime& rt, ScreenId target)
{
    auto c = Choreo::closing(rt, target);
    c.each<TravelPlanCard>([&](TravelPlanCard& plan, int) { c.move(&plan, {0.5 * c.w(), -900 - plan.hh}, 0.9); });
    c.each<TravelCardLocation>([&](TravelCardLocation& card, int) {
        double to = card.temp_num % 2 == 1 ? -1000 : c.w() + 1000;
        if (card.type == TravelCardLocation::kHome) to = -1000;
        if (card.type == TravelCardLocation::kDestination) to = c.w() + 1000;
        c.move_x(&card, to, 0.9, Ease::soft);
    });
    c.move_x<ButtonTravelRefresh>(c.w() + 300, 0.9);
    c.fab_leave(1.2);
    rt.keyboard().hide();
    for (PlacePicker* popup : rt.all_of<PlacePicker>()) popup->leave_with_screen(0.9);
}

} // namespace sky::app
