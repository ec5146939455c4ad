#include "screens/locations/locations_add_popup.h"

#include "app/home_refresh.h"
#include "app/location_search_controller.h"
#include "app/popup_frame.h"
#include "app/text_fit.h"
#include "platform/canvas.h"
#include "screens/locations/locations_add_location.h"
#include "screens/locations/place_search_rows.h"

namespace sky::app {

namespace {

KeyboardOptions keyboard_options(KeyboardCapitalize capitalize)
{
    KeyboardOptions o;
    o.layout = KeyboardLayout::normal;
    o.return_key = KeyboardReturnKey::normal;
    o.capitalize = capitalize;
    o.predictive = false;
    return o;
}

} // namespace

void LocationsAddPopup::on_create()
{
    Runtime& r = rt();
    timer[1] = kClearTypedFrames;
    image = st().timeofday == 1 ? kImageNight : kImage;
    ww = r.sprites().info(kImage).width / 2;

    // Grows out of the add-location button when the screen has one.
    x = r.width() / 2;
    const LocationsAddLocation* button = r.first<LocationsAddLocation>();
    y = button ? button->y : r.height() - 300;
    scale = 0;
    bg_alpha = 0;
    const double seconds = 0.5;
    r.tween(*this, x, r.width() / 2, seconds, Ease::pop);
    r.tween(*this, y, r.height() - image_height() - 210, seconds, Ease::pop);
    r.tween(*this, scale, 1, seconds, Ease::pop);
    r.tween(*this, bg_alpha, 0.5, seconds, Ease::pop);

    die = 0;
    selected = 1;
    r.keyboard().show(keyboard_options(KeyboardCapitalize::sentences));
    input().typed_text().clear();
    cursor_string.clear();
    cursor_string_timer = 0;
    cursor_string_timer_max = 30;

    // The app start made the one lookup controller of the run.
    if (auto* lookups = LocationSearchController::find(r)) {
        lookups->attach_popup(*this);
        place_search_rows_open(r);
    }
}

double LocationsAddPopup::image_height() const { return rt().sprites().info(kImage).height; }

void LocationsAddPopup::on_begin_update()
{
    Runtime& r = rt();
    AppState& s = st();
    // No periodic home lookup while the popup is up; the next comes 30 frames after it.
    if (on_screen(r, ScreenId::rm_main) && s.mainscreen_emptystate_show == 0)
        home_refresh_in(r, 30);

    const std::string picture = s.timeofday == 1 ? kImageNight : kImage;
    if (picture != image) mark_changed();
    image = picture;

    Input& in = input();
    if (die == 0) {
        const double h = image_height() * scale;
        if (in.released() && mouse_check_area(x - ww * scale, y, x + ww * scale, y + h)) {
            if (mouse_check_area(x + ww - kCorner, y, x + r.width() / 2, y + kCorner)) close();
            if (mouse_check_area(x - ww + 45, y + box_yy - 45, x + ww - 45, y + box_yy + 45)) {
                selected = 1;
                r.keyboard().show(keyboard_options(KeyboardCapitalize::none));
            }
            // The magnifier at the box's right end searches, as the return key does.
            if (mouse_check_area(x + kSearchIconX - kSearchIconHalf, y + box_yy - 45, x + kSearchIconX + kSearchIconHalf,
                                 y + box_yy + 45))
                if (auto* c = LocationSearchController::find(r)) c->search_typed();
        }
        if (cursor_string_timer < cursor_string_timer_max) {
            ++cursor_string_timer;
        } else {
            cursor_string_timer = 0;
            cursor_string = cursor_string.empty() ? "|" : "";
            mark_changed();
        }
        keep_running(); // the cursor blinks by counted frames
    }
    // Every release is swallowed while the popup is up, also while it shrinks away, so
    // nothing beneath (a card's DELETE) can be hit through it. Presses pass: the result
    // rows are chosen on the press.
    in.consume_release();
}

void LocationsAddPopup::close()
{
    rt().keyboard().hide();
    die = 1;
    timer[0] = kCloseFrames;
    shrink_to_bottom(0.5);
}

void LocationsAddPopup::shrink_to_bottom(double seconds)
{
    Runtime& r = rt();
    r.tween(*this, x, r.width() / 2, seconds, Ease::slide);
    r.tween(*this, y, r.height() - 90, seconds, Ease::slide);
    r.tween(*this, scale, 0, seconds, Ease::slide);
}

void LocationsAddPopup::leave_with_screen(double seconds)
{
    rt().keyboard().hide();
    die = 1;
    timer[0] = 60;
    shrink_to_bottom(seconds);
}

void LocationsAddPopup::on_timer(int index)
{
    switch (index) {
    case 0: remove(); break;
    case 1: input().typed_text().clear(); break; // what was typed while it opened is dropped
    case 2:
        die = 1;
        shrink_to_bottom(0.8);
        break;
    default: break;
    }
}

void LocationsAddPopup::on_draw(Canvas& canvas)
{
    Runtime& r = rt();
    const PopupFrame frame{.image = image, .textbox = kTextbox, .x = x, .y = y, .scale = scale, .dim = bg_alpha,
                           .box_y = box_yy};
    if (!draw_popup_frame(canvas, r, frame)) return;

    // A long text scrolls left of the search icon.
    draw_popup_line(canvas, r, frame,
                    {.left = 75 - ww, .room = kTextRight - (75 - ww), .text = input().typed_text(), .hint = kHint,
                     .cursor = cursor_string, .cursor_in_empty_box = selected == 1, .color = st().pal.col_text});

    // The band above the text box says what the popup is for.
    canvas.text(x + (kTitleLeft - ww) * scale, y + kTitleY * scale, kTitle,
                popup_title_style(st().timeofday == 1, st().pal.col_screen_title, scale));
}

LocationsAddPopup* locations_add_popup_open(Runtime& rt, double x, double y)
{
    if (rt.exists<LocationsAddPopup>()) return nullptr;
    const LayerId layer = app_of(rt).state.layers.LAYER_events_foreground;
    return &rt.create<LocationsAddPopup>(layer >= 0 ? LayerRef(layer) : LayerRef("events_foreground"), x, y);
}

void LocationsAddPopup::describe_all(std::vector<Accessible>& out) const
{
    if (die != 0 || scale < 0.9) return;
    const Runtime& r = rt();
    const double h = image_height() * scale;
    out.push_back(access_element(AccessRole::dialog, kTitle, x - ww * scale, y, x + ww * scale, y + h));
    out.back().modal = true;

    out.push_back(access_element(AccessRole::text_entry, kHint, x - ww + 45, y + box_yy - 45,
                                 x + kSearchIconX - kSearchIconHalf, y + box_yy + 45));
    out.back().editable = true;
    out.back().text = r.input().typed_text();

    out.push_back(access_element(AccessRole::button, "Search", x + kSearchIconX - kSearchIconHalf, y + box_yy - 45,
                                 x + kSearchIconX + kSearchIconHalf, y + box_yy + 45));

    out.push_back(access_element(AccessRole::button, "Close", x + ww - kCorner, y, std::min(x + ww, r.width()),
                                 y + kCorner));
    out.back().escape_rank = kEscapePopup;

    const auto* c = LocationSearchController::find(r);
    if (!c) return;
    using Rows = PlaceSearchRows;
    Accessible row;
    row.x1 = Rows::kRowLeft;
    row.x2 = r.width() - Rows::kRowLeft;
    row.y1 = y + Rows::kRowTop;
    row.y2 = row.y1 + Rows::kRowHeight;
    if (c->adding_refused()) {
        row.role = AccessRole::static_text;
        row.name = Rows::kTableFull;
        out.push_back(row);
        return;
    }
    const auto& found = c->lookups().search;
    if (!found) return;
    if (found->empty()) {
        row.role = AccessRole::static_text;
        row.name = Rows::not_found_text(c->searched());
        out.push_back(row);
        return;
    }
    row.role = AccessRole::list_item;
    row.pressable = true;
    for (const auto& match : *found) {
        row.name = match.fullname.value_or("");
        out.push_back(row);
        row.y1 += Rows::kRowHeight;
        row.y2 += Rows::kRowHeight;
    }
}

void LocationsAddPopup::access_set_text(int /*part*/, const std::string& utf8)
{
    // The box holds one line: a new line would submit, so it is cut there.
    input().typed_text() = utf8.substr(0, utf8.find_first_of("\r\n"));
}

} // namespace sky::app
