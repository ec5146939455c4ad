#include "screens/route/travel_plan_card.h"

#include "app/room_transition_controller.h"
#include "app/text_fit.h"
#include "app/screen_navigation.h"
#include "app/text_fit.h"
#include "platform/canvas.h"
#include "screens/route/rm_travel_controller.h"
#include "screens/route/travel_card_location.h"

#include <algorithm>
#include <tuple>

namespace sky::app {

namespace {

constexpr double kRowLeft = -270, kRowRight = 300, kRowHalf = 25; // px, a row's tap area about x and its centre
constexpr double kConfirmLeft = 180, kConfirmRight = 300, kConfirmHalf = 30;
constexpr double kTextLeft = -240; // px from x
constexpr double kTextRoom = 470;  // px from the text's left edge to the row's search mark
constexpr double kNameMinScale = 0.8;

// Not chosen: the plan card shows the row's hint.
bool unchosen(const std::string& shown) { return shown.empty() || shown == "0"; }

} // namespace

void TravelPlanCard::on_create()
{
    checkpoint_location.fill("");
    refresh_rows();
}

bool TravelPlanCard::route_complete() const
{
    const TravelState& t = st().travel;
    if (t.home.name.empty() || t.destination.name.empty()) return false;
    const int c = std::clamp(checkpoint_count, 0, kMaxStopovers);
    return c == 0 || !t.stopover[c - 1].shortname.empty();
}

void TravelPlanCard::refresh_rows()
{
    const auto shown = [this] {
        return std::tuple(checkpoint_count, confirm_img_index, hh, home_location, destination_location,
                          checkpoint_location);
    };
    const auto before = shown();
    const TravelState& t = st().travel;
    checkpoint_count = std::clamp(checkpoint_count, 0, kMaxStopovers);
    confirm_img_index = route_complete() ? 0 : 1;
    hh = 120 + 255 + 105 + 105 * checkpoint_count + 60;
    yy_button_add_checkpoint = yy_textbox_checkpoint + yy_textbox_checkpoint_spacing * checkpoint_count;
    yy_button_confirm = yy_button_add_checkpoint + 105;
    home_location = t.travel_home;
    destination_location = t.travel_destination;
    for (int i = 0; i < checkpoint_count; ++i) checkpoint_location[i] = t.stopover[i].shortname;
    if (shown() != before) mark_changed();
}

void TravelPlanCard::on_update()
{
    refresh_rows();
    // Nothing is chosen while the screen is on its way out.
    if (input().released() && !rt().exists<RoomTransitionController>()) handle_release();
}

bool TravelPlanCard::in_row(double row_y) const
{
    const double top = y + yy_add + row_y;
    return mouse_check_area(x + kRowLeft, top - kRowHalf, x + kRowRight, top + kRowHalf) == 1;
}

void TravelPlanCard::handle_release()
{
    const double top = y + yy_add;
    if (in_row(yy_textbox_home)) {
        open_picker("Home", 0);
    } else if (in_row(yy_textbox_destination)) {
        open_picker("Destination", 0);
    } else if (in_row(yy_button_add_checkpoint)) {
        input().consume_release();
        add_stopover();
    } else if (mouse_check_area(x + kConfirmLeft, top + yy_button_confirm - kConfirmHalf, x + kConfirmRight,
                                top + yy_button_confirm + kConfirmHalf)) {
        input().consume_release();
        if (route_complete()) build_route_cards();
    } else {
        for (int i = 0; i < checkpoint_count; ++i) {
            if (!in_row(yy_textbox_checkpoint + yy_textbox_checkpoint_spacing * i)) continue;
            open_picker("Checkpoint", i);
            break;
        }
    }
}

void TravelPlanCard::open_picker(const char* section, int checkpoint)
{
    input().consume_release();
    // One picker at a time: with one open, its point stays the one it was opened for.
    if (!open_place_picker(rt(), x, y)) return;
    AppState& s = st();
    s.section_selected = section;
    if (std::string(section) == "Checkpoint") s.section_selected_checkpoint_number = checkpoint;
}

void TravelPlanCard::add_stopover()
{
    TravelState& t = st().travel;
    const int c = checkpoint_count;
    // A new row only follows a chosen one, and the route's tables end at 30.
    if (c >= kMaxStopovers || (c > 0 && t.stopover[c - 1].shortname.empty())) return;
    t.stopover[c] = TravelPoint{};
    checkpoint_count = c + 1;
    if (checkpoint_count < kMaxStopovers) t.stopover[checkpoint_count].shortname.clear();
    // The save file keeps every row the card has.
    t.travel_locations_count = checkpoint_count - 1;
    remove_route_cards();
    refresh_rows();
}

void TravelPlanCard::remove_route_cards()
{
    for (TravelCardLocation* card : rt().all_of<TravelCardLocation>()) card->remove();
}

void TravelPlanCard::build_route_cards()
{
    Runtime& r = rt();
    remove_route_cards();
    const int c = checkpoint_count;
    const double mid = r.width() / 2;
    const double first = kTop + hh + kCardGap;
    for (int i = 0; i < c; ++i) {
        const bool from_left = i == 1 || i == 3 || i == 5 || i == 7 || i == 9;
        auto& card = r.create<TravelCardLocation>(TravelCardLocation::layer_at(r, 100 - i),
                                                  from_left ? -1000 : r.width() + 1000, first + kCardPitch * (i + 1),
                                                  TravelCardLocation::kCheckpoint, i);
        r.tween(card, card.x, mid, 1.6 + 0.2 * i, Ease::soft);
    }
    auto& home = r.create<TravelCardLocation>(TravelCardLocation::layer_at(r, 101), -1000, first,
                                              TravelCardLocation::kHome, 0);
    r.tween(home, home.x, mid, 1.2, Ease::soft);
    // The destination rises the last 15 px per stop into its place as it slides in.
    auto& dest = r.create<TravelCardLocation>(TravelCardLocation::layer_at(r, 100 - c), r.width() + 1000,
                                              first + 360.0 * (c + 1), TravelCardLocation::kDestination, 0);
    r.tween(dest, dest.x, mid, 1.6 + 0.2 * c, Ease::soft);
    r.tween(dest, dest.y, first + kCardPitch * (c + 1), 1.6 + 0.2 * c, Ease::soft);

    // Down to the cards: 300 px a stopover, 1050 at most, in one second.
    const RmTravelController* ctl = r.first<RmTravelController>();
    scroll_adder = 0;
    scroll_start = ctl ? ctl->scroll_yy : 0;
    timer[0] = 1;
    do_renew_alarm = 1;
    timer[1] = kFramesPerSecond;
    r.tween(*this, scroll_adder, std::min(kAutoScrollPerStop * c, kMaxAutoScroll), 1, Ease::soft);
}

void TravelPlanCard::on_timer(int index)
{
    if (index == 0) {
        if (auto* ctl = rt().first<RmTravelController>()) ctl->scroll_yy = scroll_start - scroll_adder;
        if (do_renew_alarm == 1) timer[0] = 1;
    } else if (index == 1) {
        do_renew_alarm = 0;
    }
}

void TravelPlanCard::draw_row(Canvas& canvas, const char* row_image, double row_y, const std::string& text,
                              const char* hint) const
{
    const double top = y + yy_add;
    canvas.sprite(row_image, 0, x + 30, top + row_y, {});
    TextStyle style{.points = 28, .color = Color::black(), .valign = VAlign::middle};
    if (unchosen(text)) {
        style.opacity = 0.5;
        canvas.text(x + kTextLeft, top + row_y, hint, style);
        return;
    }
    const FittedText shown = fit_text(rt().measure(), text, 28, false, kTextRoom, kNameMinScale);
    style.scale = shown.scale;
    canvas.text(x + kTextLeft, top + row_y, shown.text, style);
}

void TravelPlanCard::on_draw(Canvas& canvas)
{
    const AppState& s = st();
    const bool night = s.timeofday == 1;
    const double top = y + yy_add;

    for (int k = 0; k <= 5; ++k) canvas.round_rect(x - 390, top, x + 390, top + hh + 5 - k, 30, Color::black(), 0.1);
    canvas.round_rect(x - 390, top, x + 390, top + hh, 30, s.pal.col_card_base);
    canvas.text(x - 360, top + 30, kTitle, {.points = 36, .color = night ? Color::white() : s.pal.col_base});

    draw_row(canvas, kHomeRow, yy_textbox_home, home_location, kHomeHint);
    canvas.sprite(kDots, 0, x - 328, top + yy_dots, {});
    draw_row(canvas, kDestinationRow, yy_textbox_destination, destination_location, kDestinationHint);
    for (int i = 0; i < checkpoint_count; ++i)
        draw_row(canvas, kCheckpointRow, yy_textbox_checkpoint + yy_textbox_checkpoint_spacing * i,
                 checkpoint_location[i], kCheckpointHint);

    if (checkpoint_count < kMaxStopovers) {
        canvas.sprite(kAddCheckpoint, 0, x, top + yy_button_add_checkpoint, {});
    } else {
        TextStyle full{.points = 28, .color = night ? Color::white() : s.pal.col_text, .opacity = 0.5,
                       .valign = VAlign::middle};
        canvas.text(x + kTextLeft, top + yy_button_add_checkpoint, kStopoversFull, full);
    }
    canvas.sprite(kConfirm, confirm_img_index, x + 240, top + yy_button_confirm, {});
}

void TravelPlanCard::describe_all(std::vector<Accessible>& out) const
{
    const double top = y + yy_add;
    const auto part = [&](std::string name, double x1, double centre, double x2, double half) {
        out.push_back(access_element(AccessRole::button, std::move(name), x + x1, top + centre - half, x + x2,
                                     top + centre + half));
        return &out.back();
    };
    const auto chosen = [](const char* what, const std::string& place) {
        return std::string(what) + ": " + (unchosen(place) ? std::string("not chosen") : place);
    };
    part(chosen("Starting point", home_location), kRowLeft, yy_textbox_home, kRowRight, kRowHalf);
    part(chosen("Destination", destination_location), kRowLeft, yy_textbox_destination, kRowRight, kRowHalf);
    for (int i = 0; i < checkpoint_count; ++i)
        part(chosen(("Stopover " + std::to_string(i + 1)).c_str(), checkpoint_location[static_cast<std::size_t>(i)]),
             kRowLeft, yy_textbox_checkpoint + yy_textbox_checkpoint_spacing * i, kRowRight, kRowHalf);
    if (checkpoint_count < kMaxStopovers)
        part("Add a stopover", kRowLeft, yy_button_add_checkpoint, kRowRight, kRowHalf);
    part("Confirm the route", kConfirmLeft, yy_button_confirm, kConfirmRight, kConfirmHalf)->disabled = !route_complete();
}

} // namespace sky::app
