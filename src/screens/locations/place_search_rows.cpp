#include "screens/locations/place_search_rows.h"

#include "app/location_search_controller.h"
#include "platform/canvas.h"
#include "screens/locations/locations_add_popup.h"

namespace sky::app {

namespace {

bool pickable(const weather::city_match& m) { return !m.url.empty() && !m.geoid.empty(); }

} // namespace

void place_search_rows_open(Runtime& rt)
{
    if (rt.exists<PlaceSearchRows>()) return;
    const LayerId layer = app_of(rt).state.layers.LAYER_foreground;
    rt.create<PlaceSearchRows>(layer >= 0 ? LayerRef(layer) : LayerRef("foreground"), 0, 0);
}

LocationSearchController* PlaceSearchRows::controller() const
{
    LocationSearchController* c = LocationSearchController::find(rt());
    return c && c->popup() ? c : nullptr;
}

void PlaceSearchRows::on_update()
{
    LocationSearchController* c = controller();
    if (!c) {
        remove();
        return;
    }
    auto* p = dynamic_cast<LocationsAddPopup*>(c->popup());
    if (!p) return;
    Input& in = input();
    const auto& search = c->lookups().search;

    // A place is picked on the press; once the popup is on its way out nothing more is,
    // and while the last pick's hand-off is still to come a new one is refused, visibly.
    if (in.pressed() && search && !p->leaving() && !c->adding_refused()) {
        for (std::size_t k = 0; k < search->size(); ++k) {
            const double top = p->y + kRowTop + kRowHeight * static_cast<double>(k);
            if (!mouse_check_area(kRowLeft, top, kRowLeft + rt().width(), top + kRowHeight)) continue;
            if (!pickable((*search)[k])) break;
            if (c->choose((*search)[k])) {
                rt().keyboard().hide();
                p->leave_after_pick();
            }
            break;
        }
    }

    std::string& text = in.typed_text();
    if (in.key_pressed(Key::enter) || text.find_first_of("#\n\r") != std::string::npos) c->submit(text);
}

void PlaceSearchRows::on_draw(Canvas& canvas)
{
    const LocationSearchController* c = controller();
    if (!c) return;
    const Widget* p = c->popup();
    TextStyle style;
    style.points = 24;
    style.color = st().timeofday == 1 ? Color::white() : st().pal.col_text;
    if (c->adding_refused()) {
        canvas.text(kRowLeft, p->y + kRowTop, kTableFull, style);
        return;
    }
    const auto& search = c->lookups().search;
    if (!search) return;
    if (search->empty()) {
        TextStyle none = style;
        none.wrap_width = rt().width() - 2 * kRowLeft;
        canvas.text(kRowLeft, p->y + kRowTop, not_found_text(c->searched()), none);
        return;
    }
    for (std::size_t k = 0; k < search->size(); ++k) {
        const double top = p->y + kRowTop + kRowHeight * static_cast<double>(k);
        if (mouse_check_area(kRowLeft, top, kRowLeft + rt().width(), top + kRowHeight)) {
            TextStyle mark = style;
            mark.halign = HAlign::right; // ends 9 px left of the row
            canvas.text(kRowLeft - 9, top, ">", mark);
        }
        canvas.text(kRowLeft, top, (*search)[k].fullname.value_or(""), style);
    }
}

} // namespace sky::app
