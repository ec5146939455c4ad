#include "screens/symptoms/symptoms_graph.h"

#include "screens/symptoms/symptom_look.h"
#include "storage/save_file.h"

#include <algorithm>

namespace sky::app {

namespace {

constexpr double kAxisWidth = 7, kTick = 10; // px
constexpr double kLineWidth = 10, kDot = 10; // px
constexpr double kShadowDrop = 3;            // px down
constexpr double kShadowOpacity = 0.2, kLineOpacity = 0.9;
constexpr double kLabelGap = 30; // px from the axes

} // namespace

void SymptomsGraph::on_create()
{
    AppState& s = st();
    image = s.timeofday == 1 ? kCardNight : kCard;
    storage::symptoms_load(rt().data_dir(), s, rt().clock().now());
}

void SymptomsGraph::on_update()
{
    image = st().timeofday == 1 ? kCardNight : kCard;
    Input& in = input();
    if (!in.released() || mouse_check_area(x + 210, y, x + 390, y + 150) != 1) return;
    in.consume_release();
    if (graph_duration == "30 Days") {
        graph_duration = "Week";
        days_to_display = 7;
    } else {
        graph_duration = "30 Days";
        days_to_display = 30;
    }
    calendar_frame = days_to_display == 30 ? 1 : 0;
}

double SymptomsGraph::point_x(int i) const { return x + kPlotRight - i * day_step(); }

double SymptomsGraph::point_y(int k, int i) const
{
    int level = 0;
    if (k >= 0 && k < kSymptomSlots && i >= 0 && i < kSymptomDays) level = st().symptoms.symptom_pain_day[k][i];
    // A stored value that is no level is drawn as none, never off the card.
    if (level < 0 || level > 4) level = 0;
    return y + kPlotBottom - level * kLevelStep;
}

void SymptomsGraph::on_draw(Canvas& canvas)
{
    const AppState& s = st();
    const Palette& pal = s.pal;
    const bool night = s.timeofday == 1;
    canvas.sprite(image, 0, x, y, {});

    TextStyle title{.points = 36,
                    .color = night ? Color::white() : pal.col_base_dark,
                    .halign = HAlign::center,
                    .valign = VAlign::middle};
    canvas.text(x, y + 30, "Symptoms (" + graph_duration + ")", title);
    canvas.sprite(night ? kCalendarNight : kCalendar, calendar_frame, x + 300, y + 45, {});

    const double left = x + kPlotLeft, right = x + kPlotRight, top = y + kPlotTop, bottom = y + kPlotBottom;
    const int n = std::clamp(days_to_display, 2, kSymptomDays);
    const Color axis = pal.col_divider;
    canvas.line(left, top, left, bottom, axis, kAxisWidth);
    canvas.line(left, bottom, right, bottom, axis, kAxisWidth);
    for (int i = 0; i < n; ++i)
        canvas.line(point_x(i), bottom - kTick, point_x(i), bottom + kTick, axis, kAxisWidth);
    for (int level = 0; level <= 4; ++level) {
        const double ly = bottom - level * kLevelStep;
        canvas.line(left - kTick, ly, left + kTick, ly, axis, kAxisWidth);
    }

    TextStyle label{.points = 24,
                    .color = night ? Color::white() : pal.col_text,
                    .halign = HAlign::center,
                    .valign = VAlign::middle};
    canvas.text((left + right) / 2, bottom + kLabelGap, "Day", label);
    label.angle = 90; // reads upwards
    canvas.text(left - kLabelGap, (top + bottom) / 2, "Pain", label);

    const Color shadow = Color::black();
    for (int k = 0; k < kSymptomSlots; ++k) {
        if (do_draw_line[k] != 1) continue;
        const Color c = symptom_slot_color(pal, k);
        for (int i = 0; i + 1 < n; ++i) {
            const double x1 = point_x(i), y1 = point_y(k, i), x2 = point_x(i + 1), y2 = point_y(k, i + 1);
            canvas.line(x1, y1 + kShadowDrop, x2, y2 + kShadowDrop, shadow, kLineWidth, kShadowOpacity);
            canvas.line(x1, y1, x2, y2, c, kLineWidth, kLineOpacity);
        }
        for (int i = 0; i < n; ++i) {
            canvas.circle(point_x(i), point_y(k, i) + kShadowDrop, kDot, shadow, kShadowOpacity);
            canvas.circle(point_x(i), point_y(k, i), kDot, c, kLineOpacity);
        }
    }
}

} // namespace sky::app
