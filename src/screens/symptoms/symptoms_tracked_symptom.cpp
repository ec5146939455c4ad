#include "screens/symptoms/symptoms_tracked_symptom.h"

#include "screens/symptoms/symptoms_tracked_list.h"

#include "app/symptom_look.h"
#include "screens/symptoms/symptoms_graph.h"

namespace sky::app {

namespace {

constexpr double kTitleRoom = 360; // px from the title's start to clear of the edit icon

} // namespace

void SymptomsTrackedSymptom::on_update() { image = st().timeofday == 1 ? kImageNight : kImage; }

bool SymptomsTrackedSymptom::line_shown() const
{
    const SymptomsGraph* g = rt().first<SymptomsGraph>();
    return !g || slot < 0 || slot >= kSymptomSlots || g->do_draw_line[slot] == 1;
}

void SymptomsTrackedSymptom::on_draw(Canvas& canvas)
{
    const AppState& s = st();
    const bool night = s.timeofday == 1;
    const double o = line_shown() ? 1.0 : 0.5;
    SpriteStyle look;
    look.opacity = o;
    canvas.sprite(image, 0, x, y, look);
    if (slot >= 0 && slot < kSymptomSlots) {
        TextStyle t{.points = 28,
                    .color = night ? Color::white() : s.pal.col_base_dark,
                    .opacity = o,
                    .valign = VAlign::middle};
        const std::string shown = symptom_fitted_text(rt().measure(), s.symptoms.symptom_title[slot], kTitleRoom, t);
        canvas.text(x + kTitleX, y + kMidY, shown, t);
        canvas.sprite(kChip, slot, x, y, look);
    }
    canvas.sprite(kEditIcon, 0, x + kEditX, y + kMidY, look);
}

void SymptomsTrackedSymptom::describe_all(std::vector<Accessible>& out) const
{
    const SymptomsTrackedList* list = rt().first<SymptomsTrackedList>();
    // Only a row wholly in the list's window can be tapped whole.
    if (!list || y < list->y + SymptomsTrackedList::kHeader - 1 ||
        y + kHeight > list->y + SymptomsTrackedList::kWindow + 1)
        return;
    if (slot < 0 || slot >= kSymptomSlots) return;
    // Numbered: unused slots share the title "Undefined".
    std::string title = "symptom " + std::to_string(slot + 1);
    if (const std::string& t = st().symptoms.symptom_title[static_cast<std::size_t>(slot)]; !t.empty()) title += ", " + t;
    const double split = list->x + SymptomsTrackedList::kActionSplit;
    Accessible line;
    line.role = AccessRole::button;
    line.name = "Show only " + title;
    line.pressable = true;
    line.x1 = x;
    line.x2 = split;
    line.y1 = y;
    line.y2 = y + kHeight;
    out.push_back(line);
    Accessible edit = line;
    edit.name = "Rename or delete " + title;
    edit.x1 = split;
    edit.x2 = x + kWidth;
    out.push_back(std::move(edit));
}

} // namespace sky::app
