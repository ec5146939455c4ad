#include "screens/locations/rm_locations_controller.h"

#include "app/choreo.h"
#include "app/location_search_controller.h"
#include "app/save_notice.h"
#include "screens/locations/locations_add_location.h"
#include "screens/locations/locations_add_popup.h"
#include "screens/locations/locations_card_location.h"
#include "screens/locations/locations_fadepart.h"
#include "storage/save_file.h"

#include <algorithm>

namespace sky::app {

namespace {

// The highest slot index a count may name, whatever memory holds.
int last_slot(int count) { return std::clamp(count, 0, kLocationSlots - 1); }

} // namespace

void RmLocationsController::on_create()
{
    locations_count = st().locations_count;
    roomtransition_locations_open(rt());
}

void RmLocationsController::on_screen_enter()
{
    AppState& s = st();
    storage::ini_locations_load(rt().data_dir(), s);
    look_up_every_slot();
}

void RmLocationsController::look_up_every_slot()
{
    const AppState& s = st();
    LocationSearchController* lookups = LocationSearchController::find(rt());
    for (int i = 0; lookups && i <= last_slot(s.locations_count); ++i)
        lookups->lookup_slot(i, s.location_table[i].location_name, *this);
}

void RmLocationsController::settle_cards(int frames)
{
    if (frames <= 0) on_timer(kSettleTimer);
    else timer[kSettleTimer] = frames;
}

void RmLocationsController::on_timer(int index)
{
    if (index != kSettleTimer) return;
    int shown = 0;
    for (LocationsCardLocation* c : rt().all_of<LocationsCardLocation>()) {
        if (c->deleted) continue;
        ++shown;
        rt().tween(*c, c->y, kCardTop + kCardPitch * c->temp_num, kSettleSeconds, Ease::slide);
    }
    const double lowest = scroll_bound(shown);
    if (scroll_yy < lowest) rt().tween(*this, scroll_yy, lowest, kSettleSeconds, Ease::slide);
}

double RmLocationsController::scroll_bound(int cards)
{
    // Four cards scroll by 210 px at most, each further card by 360 more.
    return cards >= 4 ? -(kCardPitch * (cards - 4)) - 210 : 0;
}

void RmLocationsController::on_update()
{
    const auto cards = rt().all_of<LocationsCardLocation>();
    // A deleted card's room closes, so only the cards that show a place count.
    const int n = static_cast<int>(std::count_if(cards.begin(), cards.end(), [](const auto* c) { return !c->deleted; }));
    scroll_yy_min = scroll_bound(n);

    follow_drag(input());

    for (LocationsCardLocation* c : cards) c->yy_add = scroll_yy;
}

void RmLocationsController::access_reveal(double y1, double y2)
{
    if (dragging) return; // the finger holds the list
    reveal(y1, y2, kCardTop, rt().height() - kListFoot);
    for (LocationsCardLocation* c : rt().all_of<LocationsCardLocation>()) c->yy_add = scroll_yy;
}

void RmLocationsController::on_screen_leave()
{
    notice_if_not_saved(st(), storage::ini_locations_save(rt().data_dir(), st()));
}

void RmLocationsController::on_app_end()
{
    notice_if_not_saved(st(), storage::ini_locations_save(rt().data_dir(), st()));
}

void roomtransition_locations_open(Runtime& rt)
{
    Choreo c(rt);
    const auto* ctl = rt.first<RmLocationsController>();
    const int n = last_slot(ctl ? ctl->locations_count : app_of(rt).state.locations_count);
    const double mid = 0.5 * c.w();
    const double top = RmLocationsController::kCardTop, pitch = RmLocationsController::kCardPitch;

    c.enter<LocationsCardLocation>("Base", {-1000, top}, {mid, top}, 1.4);
    for (int i = 0; i < n; ++i) {
        const double y = top + pitch * (i + 1);
        const bool from_left = i == 1 || i == 3 || i == 5 || i == 7 || i == 9;
        c.enter<LocationsCardLocation>("Base", {from_left ? -1000 : c.w() + 1000, y}, {mid, y},
                                       std::min(1.4 + 0.3 * i, 4.0));
    }
    auto& add = create_locations_add_location(rt, mid, c.h() + 450);
    c.move(&add, {mid, c.h() - 300}, 0.8);
    c.fab_enter(1.2);
    c.place<LocationsFadepart>("Middle", {0, c.h()});
}

void roomtransition_locations_close(Runtime& rt, ScreenId target)
{
    auto c = Choreo::closing(rt, target);
    c.each<LocationsCardLocation>([&](LocationsCardLocation& card, int) {
        c.move_x(&card, -1800, std::min(0.7 + 0.1 * card.temp_num, 1.2));
    });
    c.move<LocationsAddLocation>({0.5 * c.w(), c.h() + 450}, 1.2);
    c.fab_leave(0.8);
    for (LocationsAddPopup* popup : rt.all_of<LocationsAddPopup>()) popup->leave_with_screen(0.8);
}

} // namespace sky::app
