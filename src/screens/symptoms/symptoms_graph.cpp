#include "screens/symptoms/symptoms_graph.h"

#include "app/save_notice.h"
#include "app/symptom_look.h"
#include "app/text_fit.h"
#include "storage/diary_weather.h"
#include "storage/save_file.h"

#include <algorithm>
#include <cmath>

namespace sky::app {

namespace {

constexpr double kAxisWidth = 7, kTick = 10; // px
constexpr double kLineWidth = 10, kDot = 10; // px
constexpr double kShadowDrop = 3;            // px down
constexpr double kShadowOpacity = 0.2, kLineOpacity = 0.9;
constexpr double kLabelGap = 30; // px from the axes
constexpr double kPressureLine = 4, kPressureDot = 5; // px: thin, under the pain lines' weight
constexpr double kPressureOpacity = 0.9;
constexpr double kScaleGap = 14;   // px right of the plot: the pressure scale's axis
constexpr double kScaleWidth = 3;  // px
constexpr double kScalePoints = 19.5; // the least whose capitals stand 18 px tall

} // namespace

void SymptomsGraph::on_create()
{
    AppState& s = st();
    image = s.timeofday == 1 ? kCardNight : kCard;
    storage::symptoms_load(rt().data_dir(), s, rt().clock().now());
    pressure_change_day = storage::diary_pressure_changes_load(rt().data_dir(), s, rt().clock().now());
}

void SymptomsGraph::on_update()
{
    image = st().timeofday == 1 ? kCardNight : kCard;
    Input& in = input();
    if (in.released() &&
        mouse_check_area(x + kToggleLeft, y + kToggleTop, x + kToggleRight, y + kToggleBottom) == 1) {
        in.consume_release();
        AppState& s = st();
        s.prefs.graph_pressure = !s.prefs.graph_pressure;
        notice_if_not_saved(s, storage::ini_preferences_save(rt().data_dir(), s));
        return;
    }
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

double SymptomsGraph::pressure_y(double hpa) const
{
    const double v = std::isfinite(hpa) ? std::clamp(hpa, -kPressureSpan, kPressureSpan) : 0;
    return y + kPlotTop + (kPressureSpan - v) / (2 * kPressureSpan) * (kPlotBottom - kPlotTop);
}

Color SymptomsGraph::pressure_colour() const
{
    return st().timeofday == 1 ? Color::white() : st().pal.col_base_dark;
}

void SymptomsGraph::draw_pressure_toggle(Canvas& canvas) const
{
    const bool on = st().prefs.graph_pressure;
    const Color c = pressure_colour();
    const double cx = x + kPillCentreX, cy = y + kPillCentreY;
    const double l = cx - kPillHalfWidth, r = cx + kPillHalfWidth, t = cy - kPillHalfHeight, b = cy + kPillHalfHeight;
    const Color ink = on ? (st().timeofday == 1 ? st().pal.col_base_dark : Color::white()) : c;
    if (on) canvas.round_rect(l, t, r, b, kPillHalfHeight, c);
    else canvas.round_rect_outline(l, t, r, b, kPillHalfHeight, c, 3, 0.8);
    // A small falling line before the unit, as the overlay draws it.
    const double gx = l + 15;
    canvas.line(gx, cy - 8, gx + 8, cy + 3, ink, 4);
    canvas.line(gx + 8, cy + 3, gx + 15, cy - 3, ink, 4);
    canvas.line(gx + 15, cy - 3, gx + 24, cy + 9, ink, 4);
    TextStyle label{.points = 24, .bold = true, .color = ink, .halign = HAlign::center, .valign = VAlign::middle};
    label.scale = fit_scale(rt().measure(), "hPa", label.points, true, 2 * (r - (cx + 14)) - 8, 2 * kPillHalfHeight);
    canvas.text(cx + 14, cy, "hPa", label);
}

void SymptomsGraph::draw_pressure(Canvas& canvas, int n) const
{
    const Color c = pressure_colour();
    const double right = x + kPlotRight, top = y + kPlotTop, bottom = y + kPlotBottom;
    // Its own scale at the right: an axis, ticks at +15, 0 and -15, and their values.
    const double axis_x = right + kScaleGap;
    canvas.line(axis_x, top, axis_x, bottom, c, kScaleWidth, 0.6);
    TextStyle label{.points = kScalePoints, .color = c, .halign = HAlign::left, .valign = VAlign::middle};
    const std::pair<double, const char*> marks[] = {{kPressureSpan, "+15"}, {0, "0"}, {-kPressureSpan, "\u221215"}};
    for (const auto& [hpa, text] : marks) {
        const double ty = pressure_y(hpa);
        canvas.line(axis_x - 6, ty, axis_x + 6, ty, c, kScaleWidth, 0.6);
        canvas.text(axis_x + 9, ty, text, label);
    }
    label.halign = HAlign::center;
    canvas.text(axis_x + 20, bottom + kLabelGap, "hPa", label);
    // No change: a faint dashed line across the plot.
    for (double dx = x + kPlotLeft; dx < right; dx += 24)
        canvas.line(dx, pressure_y(0), std::min(dx + 12, right), pressure_y(0), c, 2, 0.35);

    const auto known = [&](int i) { return i >= 0 && i < kSymptomDays && pressure_change_day[i].has_value(); };
    for (int i = 0; i + 1 < n; ++i)
        if (known(i) && known(i + 1))
            canvas.line(point_x(i), pressure_y(*pressure_change_day[i]), point_x(i + 1),
                        pressure_y(*pressure_change_day[i + 1]), c, kPressureLine, kPressureOpacity);
    for (int i = 0; i < n; ++i)
        if (known(i)) canvas.circle(point_x(i), pressure_y(*pressure_change_day[i]), kPressureDot, c, kPressureOpacity);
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
    // Between the pressure pill and the calendar, and on the card: it grows only as far
    // as that room allows.
    const std::string heading = "Symptoms (" + graph_duration + ")";
    const double room = 2 * std::min(300.0 - 48 - 12, -(kPillCentreX + kPillHalfWidth) - 12);
    title.scale = fit_scale(rt().measure(), heading, title.points, false, room, rt().drawn_measure().text_height(heading, 36, false));
    canvas.text(x, y + 30, heading, title);
    canvas.sprite(night ? kCalendarNight : kCalendar, calendar_frame, x + 300, y + 45, {});
    draw_pressure_toggle(canvas);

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
    if (s.prefs.graph_pressure) draw_pressure(canvas, n);
}

} // namespace sky::app
