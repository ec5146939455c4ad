#include "screens/locations/locations_card_location.h"

#include "app/card_heading.h"
#include "app/fab_plus.h"
#include "app/location_search_controller.h"
#include "app/save_notice.h"
#include "app/shown_units.h"
#include "app/slot_freshness.h"
#include "screens/locations/locations_add_location.h"
#include "screens/locations/locations_undo_banner.h"
#include "screens/locations/rm_locations_controller.h"
#include "storage/save_file.h"
#include "weather/advice_catalogue.h"
#include "weather/day_type.h"
#include "weather/slot_values.h"
#include "weather/weather_text.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace sky::app {

namespace {

// Used only when the card image is missing, so the layout still holds (px).
constexpr double kFallbackWidth = 1020, kFallbackHeight = 360;

// A slot no place is in any more.
void clear_slot(LocationTable& t, int i)
{
    t.reset_slot(i);
    t[i].location_name = t[i].location_shortname = "Undefined";
}

bool inside(const Input& in, const LocationsCardLocation::Area& a)
{
    return mouse_check_area(in, a.left, a.top, a.right, a.bottom) == 1;
}

} // namespace

void LocationsCardLocation::on_create()
{
    temp_num = rt().count<LocationsCardLocation>() - 1;
    image = kImage;
    const SpriteInfo info = rt().sprites().info(kImage);
    const double width = info.found ? info.width : kFallbackWidth;
    const double height = info.found ? info.height : kFallbackHeight;
    ww = width / 2;
    hh = height - 90;
    // Filled from the table as memory holds it now; the next update reads it again.
    read_slot();
}

void LocationsCardLocation::read_slot()
{
    // What the card shows of its slot; read each frame, a change is marked.
    const auto shown = [this] {
        return std::tuple(image, location, location_shortname, temperature, pressure, card_home, image_index, freshness,
                          has_weather, general_message_to_show);
    };
    const auto before = shown();
    read_slot_values();
    if (shown() != before) mark_changed();
}

void LocationsCardLocation::read_slot_values()
{
    AppState& s = st();
    image = s.timeofday == 1 ? kImageNight : kImage;
    if (!in_location_table(temp_num)) return;
    const LocationTable& t = s.location_table;
    location = t[temp_num].location_name;
    location_shortname = t[temp_num].location_shortname;
    temperature = t[temp_num].location_temperature;
    pressure = t[temp_num].location_pressure;
    card_home = s.location_home == temp_num ? 1 : 0;
    image_index = card_home == 1 ? 0 : 1;
    freshness = weather::freshness_short(slot_freshness(rt(), temp_num, false));

    // A place whose weather never came is said to be so, not judged as 0 °C.
    has_weather = weather::slot_has_weather(t, temp_num);
    if (!has_weather) {
        const auto* lookup = app::LocationSearchController::find(rt());
        general_message_to_show = lookup && lookup->no_weather_for_place(t[temp_num].location_name) ? kNoPlaceWeather : kNoWeather;
        return;
    }
    const weather::weather_values v = weather::slot_values(t, temp_num);
    const weather::day_type type = weather::weather_determine_general(v, s.timeofday);
    general_message_to_show =
        weather::daytype_get_message(type, v.temperature, v.humidity, v.rain, v.thunderstorm, v.snow, v.wind_speed,
                                     v.pressure, v.drizzle, rt().clock().now().hour_of_year());
}

LocationsCardLocation::Area LocationsCardLocation::delete_area() const
{
    const double l = x - ww + kTextInset;
    const double b = y + hh + yy_add;
    return {l, b - kActionHeight, l + kActionWidth, b};
}

LocationsCardLocation::Area LocationsCardLocation::set_home_area() const
{
    const double r = x + ww - kTextInset;
    const double b = y + hh + yy_add;
    return {r - kActionWidth, b - kActionHeight, r, b};
}

bool LocationsCardLocation::under_other_controls() const
{
    // The menu and add-location buttons lie above the list and act later in the frame; a
    // tap meant for them must not also delete or re-home the place beneath.
    const Input& in = rt().input();
    for (const FabPlus* fab : rt().all_of<FabPlus>())
        if (std::hypot(in.x() - fab->x, in.y() - fab->y) < fab->radius) return true;
    for (const LocationsAddLocation* add : rt().all_of<LocationsAddLocation>())
        if (add->pointer_over_image()) return true;
    return false;
}

void LocationsCardLocation::on_update()
{
    read_slot();
    if (deleted || card_home == 1) return;
    Input& in = input();
    if (!in.released() || under_other_controls()) return;
    if (inside(in, delete_area())) {
        in.consume_release();
        delete_place();
    } else if (inside(in, set_home_area())) {
        in.consume_release();
        set_as_home();
    }
}

void LocationsCardLocation::set_as_home()
{
    if (!in_location_table(temp_num)) return;
    for (LocationsCardLocation* c : rt().all_of<LocationsCardLocation>()) c->card_home = 0;
    card_home = 1;
    image_index = 0;
    AppState& s = st();
    s.location_home = temp_num;
    notice_if_not_saved(s, storage::ini_locations_save(rt().data_dir(), s));
}

void LocationsCardLocation::delete_place()
{
    AppState& s = st();
    const int d = temp_num;
    const int old_count = std::min(s.locations_count, kLocationSlots - 1);
    // The last place, and a slot outside the table or above the count, cannot be deleted.
    if (deleted || !in_location_table(d) || d > old_count || old_count == 0) return;
    deleted = true;
    rt().tween(*this, x, rt().width() + 1000, 1.8, Ease::pop);

    before_delete_ = s.location_table;
    s.locations_count = old_count - 1;
    LocationTable& t = s.location_table;
    clear_slot(t, d);
    // Every later place moves down one slot; the old highest slot keeps a copy of the
    // last place, above the count, so it is neither shown nor saved.
    for (int i = d + 1; i <= old_count; ++i) t[i - 1] = t[i];
    std::vector<LocationsCardLocation*> later;
    for (LocationsCardLocation* c : rt().all_of<LocationsCardLocation>())
        if (c != this && !c->deleted && c->temp_num > d) later.push_back(c);
    std::stable_sort(later.begin(), later.end(),
                     [](const LocationsCardLocation* a, const LocationsCardLocation* b) { return a->temp_num < b->temp_num; });
    for (LocationsCardLocation* c : later) --c->temp_num;

    // The home index follows its place; should the home place itself go, slot 0 takes over.
    if (s.location_home > d)
        --s.location_home;
    else if (s.location_home == d)
        s.location_home = 0;
    s.location_home = std::clamp(s.location_home, 0, s.locations_count);

    notice_if_not_saved(s, storage::ini_locations_save(rt().data_dir(), s));

    // Its room closes once the card is on its way out, and a slip can be taken back.
    if (auto* ctl = rt().first<RmLocationsController>()) ctl->settle_cards(RmLocationsController::kGapCloseDelay);
    locations_undo_offer(rt(), id(), location_shortname);
}

bool LocationsCardLocation::undo_delete()
{
    AppState& s = st();
    const int d = temp_num;
    const int count = std::clamp(s.locations_count, 0, kLocationSlots - 1);
    if (!deleted || !before_delete_ || !in_location_table(d) || d > count + 1 || count + 1 >= kLocationSlots) return false;
    LocationTable& t = s.location_table;
    // Every place from the deleted one's slot on moves up one, and the place returns to its
    // own slot with what it held when it went.
    for (int i = count; i >= d; --i) t[i + 1] = t[i];
    t[d] = (*before_delete_)[d];
    before_delete_.reset();
    for (LocationsCardLocation* c : rt().all_of<LocationsCardLocation>())
        if (c != this && !c->deleted && c->temp_num >= d) ++c->temp_num;
    s.locations_count = count + 1;
    // The home index follows its place, wherever the home is now.
    if (s.location_home >= d) ++s.location_home;
    s.location_home = std::clamp(s.location_home, 0, s.locations_count);
    deleted = false;
    rt().tween(*this, x, rt().width() / 2, kUndoSeconds, Ease::slide);
    if (auto* ctl = rt().first<RmLocationsController>()) ctl->settle_cards(0);
    notice_if_not_saved(s, storage::ini_locations_save(rt().data_dir(), s));
    return true;
}

void LocationsCardLocation::on_draw(Canvas& canvas)
{
    const AppState& s = st();
    const Palette& pal = s.pal;
    const bool night = s.timeofday == 1;
    const Color accent = night ? Color::white() : pal.col_base;
    const double top = y + yy_add;
    const double l = x - ww + kTextInset;
    const double r = x + ww - kTextInset;

    SpriteStyle look;
    look.scale_x = look.scale_y = scale;
    look.opacity = opacity;
    canvas.sprite(image, static_cast<int>(image_index), x, top, look);

    // In the chosen unit; a dash while there is no weather.
    const std::string degrees = has_weather ? temperature_text_of(temperature, st().temperature_units) : "\u2013";
    draw_card_heading(canvas, rt().measure(), l, r, top + 30, location_shortname, degrees, accent);

    TextStyle advice{.points = 24, .color = night ? Color::white() : pal.col_text, .wrap_width = 2 * ww - 2 * kTextInset};
    if (!has_weather) advice.opacity = 0.6;
    canvas.text(l, top + 120, general_message_to_show, advice);

    const double actions = card_home == 1 ? 0.5 : 1.0;
    TextStyle home{.points = 22, .bold = true, .color = accent, .opacity = actions, .halign = HAlign::right};
    canvas.text(r, top + hh - 30, "SET AS HOME", home);
    TextStyle del{.points = 22, .bold = true, .color = pal.col_warning, .opacity = actions};
    canvas.text(l, top + hh - 30, "DELETE", del);
    if (!freshness.empty()) {
        // How old the values above are, in the middle of the action row.
        TextStyle fresh{.points = kFreshPoints, .color = night ? Color::white() : pal.col_text, .opacity = 0.7,
                        .halign = HAlign::center};
        canvas.text(x, top + hh - 29, freshness, fresh);
    }
}

void LocationsCardLocation::describe_all(std::vector<Accessible>& out) const
{
    if (deleted || location.empty()) return;
    const double top = y + yy_add;
    Accessible card;
    card.role = AccessRole::list_item;
    const std::string degrees =
        has_weather ? std::to_string(temperature_shown(temperature_whole(temperature), st().temperature_units)) + " degrees"
                    : "no weather yet";
    card.name = location + ", " + degrees + (card_home == 1 ? ", the home place" : "");
    card.x1 = x - ww;
    card.x2 = x + ww;
    card.y1 = top;
    card.y2 = top + hh - kActionHeight;
    // The list scrolls: its controller brings a card the focus reaches into view.
    const auto* list = rt().first<RmLocationsController>();
    card.scroller = list ? list->id() : 0;
    out.push_back(card);
    if (card_home == 1) return;
    const auto action = [&](const Area& a, std::string name) {
        Accessible b;
        b.role = AccessRole::button;
        b.name = std::move(name);
        b.pressable = true;
        b.scroller = card.scroller;
        b.x1 = a.left;
        b.y1 = a.top;
        b.x2 = a.right;
        b.y2 = a.bottom;
        out.push_back(std::move(b));
    };
    action(delete_area(), "Delete " + location);
    action(set_home_area(), "Set " + location + " as home");
}

} // namespace sky::app
