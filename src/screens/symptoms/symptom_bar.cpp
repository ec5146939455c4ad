#include "screens/symptoms/symptom_bar.h"

#include "app/symptom_look.h"

#include <algorithm>

namespace sky::app {

namespace {

constexpr double kPresets[] = {150, 270, 420, 570, 690}; // px, by level
constexpr const char* kLabels[] = {"Set your pain level", "Mild", "Moderate", "Severe", "Unbearable"};
constexpr double kLabelInset = 180; // px from the left edge
constexpr double kTitleGap = 15;    // px between the title's bottom and the bar's top
constexpr double kCorner = 180;     // px: a pill at any width

bool in_slots(int k) { return k >= 0 && k < kSymptomSlots; }

} // namespace

int SymptomBar::level_of_width(double ww)
{
    // Per cent of the 600 px travel, kept exact at the borders (30 %, 55 %, 80 %).
    const double percent = (ww - kMinWidth) * 100 / (kMaxWidth - kMinWidth);
    if (percent <= 2) return 0;
    if (percent < 30) return 1;
    if (percent < 55) return 2;
    if (percent < 80) return 3;
    return 4;
}

double SymptomBar::preset_width(int level) { return level >= 0 && level <= 4 ? kPresets[level] : kMinWidth; }

const char* SymptomBar::label_of(int level) { return kLabels[std::clamp(level, 0, 4)]; }

void SymptomBar::on_create()
{
    start_x = x;
    image = kImage;
    timer[0] = kPresetFrames;
    derive();
}

void SymptomBar::on_timer(int index)
{
    if (index != 0 || !in_slots(num)) return;
    ww = preset_width(st().symptoms.symptom_pain_day[num][0]);
    derive();
}

bool SymptomBar::over_image() const { return mouse_check_area(x, y, x + kMaxWidth, y + kHeight) == 1; }

void SymptomBar::on_update()
{
    image = st().timeofday == 1 ? kImageNight : kImage;
    const Input& in = input();
    if (in.pressed() && over_image()) {
        for (SymptomBar* b : rt().all_of<SymptomBar>())
            b->selected = false;
        selected = true;
    }
    // The frame of the press counts too, so a tap sets the width where it lands.
    if (selected && (in.held() || in.pressed())) ww = std::clamp(in.x() - x, kMinWidth, kMaxWidth);
    if (in.released()) selected = false;
    derive();
}

void SymptomBar::derive()
{
    level = level_of_width(ww);
    label = label_of(level);
    title = in_slots(num) ? st().symptoms.symptom_title[num] : std::string();
}

void SymptomBar::on_draw(Canvas& canvas)
{
    const AppState& s = st();
    const bool night = s.timeofday == 1;
    const Palette& pal = s.pal;
    const Color ink = night ? Color::white() : pal.col_base_dark;

    TextStyle head{.points = 36, .color = ink, .valign = VAlign::bottom};
    const std::string shown = symptom_fitted_text(rt().measure(), title, kMaxWidth, head);
    canvas.text(x, y - kTitleGap, shown, head);

    canvas.sprite(image, 0, x, y, {});
    const Color fills[] = {night ? pal.col_base : Color::white(), pal.col_green_mild, pal.col_yellow_moderate,
                           pal.col_amber_severe, pal.col_red_severe};
    const Color fill = fills[std::clamp(level, 0, 4)];
    canvas.round_rect(x, y, x + ww, y + kHeight, kCorner, fill, night ? 0.85 : 0.75);
    canvas.sprite(kShadow, 0, x, y, {});

    const double label_opacity = level == 0 ? (night ? 0.7 : 0.5) : 1.0;
    TextStyle text{.points = 36, .color = ink, .opacity = label_opacity, .valign = VAlign::middle};
    canvas.text(x + kLabelInset, y + kHeight / 2, label, text);
    canvas.sprite(kLevelIcon, level, x, y, {});
}

bool SymptomBar::describe(Accessible& out) const
{
    if (title.empty()) return false;
    out.role = AccessRole::slider;
    out.name = title + ": " + (level == 0 ? std::string("none") : std::string(label_of(level))) + ", " +
               std::to_string(level) + " of 4";
    out.has_value = true;
    out.value = level;
    out.min = 0;
    out.max = 4;
    out.x1 = x;
    out.y1 = y;
    out.x2 = x + kMaxWidth;
    out.y2 = y + kHeight;
    return true;
}

void SymptomBar::access_step(int /*part*/, int steps)
{
    // Whole levels, shown at the width a stored level is shown at.
    ww = preset_width(std::clamp(level + steps, 0, 4));
    derive();
}

} // namespace sky::app
