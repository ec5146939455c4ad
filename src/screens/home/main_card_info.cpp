#include "screens/home/main_card_info.h"

#include "app/pressure_keeper.h"
#include "app/text_fit.h"
#include "platform/canvas.h"

#include <algorithm>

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

void MainCardInfo::on_update()
{
    const Color outline = outline_for(title, col_outline, st().pal);
    if (!(outline == col_outline)) mark_changed();
    col_outline = outline;
}

void MainCardInfo::on_draw(Canvas& canvas)
{
    const Palette& pal = st().pal;
    canvas.round_rect(x - ww / 2 - bb, y - bb, x + ww / 2 + bb, y + hh + bb, rr, col_outline);
    canvas.round_rect(x - ww / 2, y, x + ww / 2, y + hh, rr, pal.col_card_base);

    TextStyle t;
    t.color = st().timeofday == 1 ? Color::white() : pal.col_base_dark;
    t.halign = HAlign::center;
    t.points = kTitlePoints;
    t.bold = true;
    canvas.text(x, y + 30, title, t);
    double body_top = y + 120;
    if (!alert.empty()) {
        // Under the title, the advice moved down by the line's height: the longest advice
        // (three lines) still ends well inside the face.
        const TextMeasure& m = rt().measure();
        const double top = y + 30 + m.text_height(title, kTitlePoints, true) + kAlertGap;
        TextStyle a = t;
        a.points = kAlertPoints;
        // Red by day, amber on the dark night face: a warning either way, and readable.
        a.color = st().timeofday == 1 ? pal.col_yellow_moderate : pal.col_warning;
        const FittedText fitted = fit_text(m, alert, kAlertPoints, true, ww - body_bb, 0.8);
        a.scale = fitted.scale;
        canvas.text(x, top, fitted.text, a);
        body_top = std::max(body_top, top + m.text_height(fitted.text, kAlertPoints, true) * fitted.scale + kAlertGap);
    }
    t.points = kBodyPoints;
    t.bold = false;
    t.wrap_width = ww - body_bb;
    canvas.text(x, body_top, body, t);
}

bool MainCardInfo::describe(Accessible& out) const
{
    out.role = AccessRole::static_text;
    out.name = title + ". " + body + (alert.empty() ? std::string() : " " + alert);
    out.x1 = x - ww / 2;
    out.y1 = y;
    out.x2 = x + ww / 2;
    out.y2 = y + hh;
    return true;
}

} // namespace sky::app
