#include "screens/locations/locations_undo_banner.h"

#include "app/room_transition_controller.h"
#include "app/text_fit.h"
#include "platform/canvas.h"
#include "screens/locations/locations_add_popup.h"
#include "screens/locations/locations_card_location.h"

#include <algorithm>

namespace sky::app {

namespace {
constexpr Color kFill{38, 50, 56};       // the notice banner's slate
constexpr Color kUndoInk{254, 212, 104}; // light on the slate, as an action
constexpr double kPadding = 36;          // px, the text's inset
} // namespace

LocationsUndoBanner::Area LocationsUndoBanner::area() const
{
    const double bottom = rt().height() - kBottomGap;
    return {kLeft, bottom - kHeight, kRight, bottom};
}

LocationsUndoBanner::Area LocationsUndoBanner::undo_area() const
{
    const Area a = area();
    return {a.right - kUndoWidth, a.top, a.right, a.bottom};
}

void LocationsUndoBanner::on_begin_update()
{
    // Fading, leaving the screen, or under the place picker (which keeps all beneath it
    // inert): no undo.
    if (age >= kShowFrames || rt().exists<RoomTransitionController>() || rt().exists<LocationsAddPopup>()) return;
    Input& in = input();
    if (!in.released() && !in.pressed()) return;
    const Area a = area();
    if (!mouse_check_area(a.left, a.top, a.right, a.bottom)) return;
    // Nothing beneath (a card's action, a drag of the list) takes what lands on the banner.
    if (in.pressed()) in.consume_press();
    if (!in.released()) return;
    in.consume_release();
    const Area u = undo_area();
    if (!mouse_check_area(u.left, u.top, u.right, u.bottom)) return;
    if (auto* c = dynamic_cast<LocationsCardLocation*>(rt().find(card))) c->undo_delete();
    remove();
}

void LocationsUndoBanner::on_update()
{
    if (++age >= kShowFrames + kFadeFrames) remove();
}

void LocationsUndoBanner::on_draw(Canvas& canvas)
{
    const double fade = std::clamp(
        std::min((age + 1) / double(kFadeFrames), (kShowFrames + kFadeFrames - age) / double(kFadeFrames)), 0.0, 1.0);
    const Area a = area();
    canvas.round_rect(a.left, a.top, a.right, a.bottom, 30, kFill, 0.95 * fade);
    const double mid = (a.top + a.bottom) / 2;
    TextStyle undo{.points = kPoints,
                   .bold = true,
                   .color = kUndoInk,
                   .opacity = fade,
                   .halign = HAlign::center,
                   .valign = VAlign::middle};
    const Area u = undo_area();
    canvas.text((u.left + u.right) / 2, mid, kUndo, undo);
    TextStyle words{.points = kPoints, .color = Color::white(), .opacity = fade, .valign = VAlign::middle};
    const std::string text = place_name + " deleted";
    const FittedText fitted = fit_text(rt().measure(), text, kPoints, false, u.left - a.left - kPadding, 0.8);
    words.scale = fitted.scale;
    canvas.text(a.left + kPadding, mid, fitted.text, words);
}

void locations_undo_offer(Runtime& rt, int card_id, const std::string& place)
{
    for (LocationsUndoBanner* b : rt.all_of<LocationsUndoBanner>())
        b->remove();
    rt.create<LocationsUndoBanner>("Foreground", 0, 0, card_id, place);
}

void LocationsUndoBanner::describe_all(std::vector<Accessible>& out) const
{
    const Area a = area(), u = undo_area();
    Accessible words;
    words.role = AccessRole::static_text;
    words.name = place_name + " deleted";
    words.alert = true;
    words.x1 = a.left;
    words.y1 = a.top;
    words.x2 = u.left;
    words.y2 = a.bottom;
    out.push_back(words);
    Accessible undo;
    undo.role = AccessRole::button;
    undo.name = "Undo deleting " + place_name;
    undo.pressable = true;
    undo.x1 = u.left;
    undo.y1 = u.top;
    undo.x2 = u.right;
    undo.y2 = u.bottom;
    out.push_back(std::move(undo));
}

} // namespace sky::app
