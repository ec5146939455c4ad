#include "screens/home/main_card_info.h"

#include "app/pressure_keeper.h"
#include "app/text_fit.h"
#include "platform/canvas.h"
#include "screens/home/main_gauge.h"

#include <algorithm>
#include <cmath>

namespace sky::app {

Color MainCardInfo::outline_for(const std::string& title, Color current, const Palette& pal)
{
    if (title == "Good Day") return pal.col_card_outline;
    if (title == "Normal Day" || title == "Normal Night") return pal.col_card_outline_yellow;
    if (title == "Tricky Day") return pal.col_card_outline_red;
    if (title == kNoWeatherTitle || title == kNoPlaceWeatherTitle) return pal.col_divider; // no day's colour
    return current;
}

void MainCardInfo::on_create()
{
    col_outline = st().pal.col_card_outline;
    on_timer(0);
}

void MainCardInfo::on_timer(int index)
{
    if (index != 0) return;
    const PressureKeeper* keeper = rt().first<PressureKeeper>();
    alert = keeper ? keeper->alert_line() : std::string();
    timer[0] = kAlertFrames;
}

void MainCardInfo::lay_out()
{
    const TextMeasure& m = rt().measure();
    const double wrap = ww - body_bb;
    face_top_ = y;
    // Below the title, which grows with the text size too.
    body_top_ = y + std::max(kBodyTop, 30 + m.text_height(title, kTitlePoints, true) + 10);
    alert_top_ = 0;
    if (!alert.empty()) {
        // Under the title, the advice moved down by the line's height: the longest advice
        // (three lines) still ends well inside the face.
        alert_top_ = y + 30 + m.text_height(title, kTitlePoints, true) + kAlertGap;
        alert_fit_ = fit_text(m, alert, kAlertPoints, true, ww - body_bb, 0.8);
        body_top_ = std::max(body_top_, alert_top_ + m.text_height(alert_fit_.text, kAlertPoints, true) * alert_fit_.scale +
                                            kAlertGap);
    }
    scrolls_ = false;
    const double body_h = m.text_height(body, kBodyPoints, false, wrap);
    const double need = body_top_ - y + body_h + kBodyFoot;
    if (need <= hh) return; // as at the normal size: nothing moves
    // Grown upward as far as the gauges' labels allow.
    double ceiling = 0;
    for (const MainGauge* g : rt().all_of<MainGauge>())
        ceiling = std::max(ceiling, g->y + MainGauge::kDiscRadius + MainGauge::kLabelReach + kGaugesGap);
    const double rise = std::clamp(need - hh, 0.0, std::max(0.0, y - ceiling));
    face_top_ = y - rise;
    body_top_ -= rise;
    if (alert_top_ > 0) alert_top_ -= rise;
    if (need - rise <= hh) return;
    // Still too tall: the lines that fit, scrolled by a drag.
    scrolls_ = true;
    lines_ = wrapped_lines(m, body, kBodyPoints, false, wrap);
    line_h_ = m.text_height("Ag", kBodyPoints, false);
    shown_lines_ = std::max(1, static_cast<int>((y + hh - kBodyFoot / 2 - body_top_) / line_h_));
    first_line_ = std::clamp(first_line_, 0, std::max(0, line_count() - shown_lines_));
}

void MainCardInfo::on_update()
{
    const Color outline = outline_for(title, col_outline, st().pal);
    if (!(outline == col_outline)) mark_changed();
    col_outline = outline;
    const double face_top = face_top_, body_top = body_top_;
    const int first_line = first_line_;
    const bool scrolls = scrolls_;
    lay_out();
    if (face_top != face_top_ || body_top != body_top_ || scrolls != scrolls_) mark_changed();
    if (!scrolls_) {
        drag_ = 0;
        first_line_ = 0;
        if (first_line != first_line_) mark_changed();
        return;
    }
    const Input& in = input();
    if (in.pressed() && mouse_check_area(x - ww / 2, face_top_, x + ww / 2, y + hh) == 1) {
        drag_ = 1;
        drag_y_ = in.y();
        drag_first_ = first_line_;
    } else if (in.released()) {
        drag_ = 0;
    }
    if (drag_ == 1 && in.held()) {
        const int moved = static_cast<int>(std::lround((drag_y_ - in.y()) / line_h_));
        first_line_ = std::clamp(drag_first_ + moved, 0, std::max(0, line_count() - shown_lines_));
    }
    if (first_line != first_line_) mark_changed();
}

void MainCardInfo::on_draw(Canvas& canvas)
{
    lay_out();
    const Palette& pal = st().pal;
    canvas.round_rect(x - ww / 2 - bb, face_top_ - bb, x + ww / 2 + bb, y + hh + bb, rr, col_outline);
    canvas.round_rect(x - ww / 2, face_top_, x + ww / 2, y + hh, rr, pal.col_card_base);

    TextStyle t;
    t.color = st().timeofday == 1 ? Color::white() : pal.col_base_dark;
    t.halign = HAlign::center;
    t.points = kTitlePoints;
    t.bold = true;
    canvas.text(x, face_top_ + 30, title, t);
    if (!alert.empty()) {
        TextStyle a = t;
        a.points = kAlertPoints;
        // Red by day, amber on the dark night face: a warning either way, and readable.
        a.color = st().timeofday == 1 ? pal.col_yellow_moderate : pal.col_warning;
        a.scale = alert_fit_.scale;
        canvas.text(x, alert_top_, alert_fit_.text, a);
    }
    t.points = kBodyPoints;
    t.bold = false;
    if (!scrolls_) {
        t.wrap_width = ww - body_bb;
        canvas.text(x, body_top_, body, t);
        return;
    }
    const int last = std::min(line_count(), first_line_ + shown_lines_);
    for (int i = first_line_; i < last; ++i)
        canvas.text(x, body_top_ + line_h_ * (i - first_line_), lines_[static_cast<std::size_t>(i)], t);
    // Where more lines wait, a faint bar at the face's edge says so.
    const double track_top = body_top_, track_bottom = body_top_ + line_h_ * shown_lines_;
    const double span = track_bottom - track_top;
    const double bar_top = track_top + span * first_line_ / line_count();
    const double bar_bottom = track_top + span * last / line_count();
    canvas.round_rect(x + ww / 2 - 22, bar_top, x + ww / 2 - 14, bar_bottom, 4, t.color, 0.35);
}

bool MainCardInfo::describe(Accessible& out) const
{
    out.role = AccessRole::static_text;
    out.name = title + ". " + body + (alert.empty() ? std::string() : " " + alert);
    out.x1 = x - ww / 2;
    out.y1 = face_top_;
    out.x2 = x + ww / 2;
    out.y2 = y + hh;
    return true;
}

} // namespace sky::app
