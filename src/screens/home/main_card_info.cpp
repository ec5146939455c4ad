#include "screens/home/main_card_info.h"

#include "platform/canvas.h"

namespace sky::app {

Color MainCardInfo::outline_for(const std::string& title, Color current, const Palette& pal)
{
    if (title == "Good Day") return pal.col_card_outline;
    if (title == "Normal Day" || title == "Normal Night") return pal.col_card_outline_yellow;
    if (title == "Tricky Day") return pal.col_card_outline_red;
    if (title == kNoWeatherTitle) return pal.col_divider; // no day's colour
    return current;
}

void MainCardInfo::on_create() { col_outline = st().pal.col_card_outline; }

void MainCardInfo::on_update() { col_outline = outline_for(title, col_outline, st().pal); }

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
    t.points = kBodyPoints;
    t.bold = false;
    t.wrap_width = ww - body_bb;
    canvas.text(x, y + 120, body, t);
}

} // namespace sky::app
