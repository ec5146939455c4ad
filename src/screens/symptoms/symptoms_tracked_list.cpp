#include "screens/symptoms/symptoms_tracked_list.h"

#include "app/choreo.h"
#include "screens/symptoms/symptom_single_delete_confirm.h"
#include "screens/symptoms/symptom_single_edit.h"
#include "screens/symptoms/symptoms_graph.h"
#include "screens/symptoms/symptoms_tracked_list_fg.h"
#include "screens/symptoms/symptoms_tracked_symptom.h"
#include "screens/symptoms/symptoms_tracked_symptoms_show_all.h"

#include <algorithm>
#include <cmath>

namespace sky::app {

void SymptomsTrackedList::on_create()
{
    image = st().timeofday == 1 ? kImageNight : kImage;
    for (int k = 0; k < kSymptomSlots; ++k) {
        auto& row = rt().create<SymptomsTrackedSymptom>("BaseOverlay", x - kRowInset, y + kHeader + kRowPitch * k);
        row.slot = k;
    }
    rt().create<SymptomsTrackedSymptomsShowAll>("BaseOverlay", x, y + kShowAllBelow);
    rt().create<SymptomsTrackedListFg>("BaseOverlayPlus", x, y);
}

void SymptomsTrackedList::place_parts()
{
    for (SymptomsTrackedSymptom* row : rt().all_of<SymptomsTrackedSymptom>()) {
        row->x = x - kRowInset;
        row->y = y + kHeader + kRowPitch * row->slot + offset;
    }
    for (auto* b : rt().all_of<SymptomsTrackedSymptomsShowAll>()) {
        b->x = x;
        b->y = y + kShowAllBelow + offset;
    }
    for (auto* fg : rt().all_of<SymptomsTrackedListFg>()) {
        fg->x = x;
        fg->y = y;
    }
}

void SymptomsTrackedList::on_begin_update()
{
    image = st().timeofday == 1 ? kImageNight : kImage;
    // A popup up keeps the list still and deaf.
    if (rt().exists<SymptomSingleEdit>() || rt().exists<SymptomSingleDeleteConfirm>()) return;
    place_parts();

    Input& in = input();
    if (in.pressed() && mouse_check_area(x - kHalfWidth, y, x + kHalfWidth, y + kWindow) == 1) {
        dragging = true;
        offset_at_press = offset;
        y_at_press = in.y();
    }
    if (dragging) {
        offset = std::clamp(offset_at_press - (y_at_press - in.y()) * drag_factor, kMinOffset, 0.0);
        place_parts();
    }
    if (in.released() && dragging) {
        dragging = false;
        in.consume_release();
        if (std::abs(in.y() - y_at_press) < kTapSlop) tap_at(in.x(), in.y());
    }
}

void SymptomsTrackedList::tap_at(double px, double py)
{
    // Only what shows counts: rows under the header or beyond the window are hidden.
    if (py <= y + kHeader || py >= y + kWindow) return;
    SymptomsGraph* graph = rt().first<SymptomsGraph>();
    for (SymptomsTrackedSymptom* row : rt().all_of<SymptomsTrackedSymptom>()) {
        if (!row->contains(px, py)) continue;
        if (px < x + kActionSplit) {
            if (graph) {
                graph->do_draw_line.fill(0);
                graph->do_draw_line[row->slot] = 1;
            }
        } else {
            symptom_single_edit_open(rt(), row->slot);
        }
        return;
    }
    for (auto* b : rt().all_of<SymptomsTrackedSymptomsShowAll>())
        if (b->image_contains(px, py) && graph) graph->do_draw_line.fill(1);
}

void symptom_single_edit_open(Runtime& rt, int k)
{
    Choreo c(rt);
    auto& popup = c.place<SymptomSingleEdit>(app_of(rt).state.layers.LAYER_foreground, {0.5 * c.w(), -450});
    popup.slot = k;
    popup.slide(0.5 * c.w(), 240, 1.1, 0.5);
}

} // namespace sky::app
