#include "screens/symptoms/symptoms_tracked_symptom.h"

#include "screens/symptoms/symptom_look.h"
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

} // namespace sky::app
