#include "screens/home/main_location.h"

#include "platform/canvas.h"
#include "screens/home/rm_main_controller.h"

namespace sky::app {

void MainLocation::on_create()
{
    const int h = st().location_home;
    if (h >= 0 && h < kLocationSlots) text = st().location_table.location_shortname[h];
}

void MainLocation::on_update()
{
    if (!measured_ || !input().released()) return;
    // The area takes in the edit icon left of the pill.
    if (mouse_check_area(x - ww - 120, y - 10, x + ww, y + hh + 10) == 0) return;
    open_add_location_popup(rt());
}

void MainLocation::on_draw(Canvas& canvas)
{
    ww = rt().measure().text_width(text, kPoints, false) / 2 + 30;
    hh = rt().measure().text_height(text, kPoints, false);
    measured_ = true;
    canvas.round_rect(x - ww, y - 10, x + ww, y + hh + 10, 30, st().pal.col_screen_title);
    TextStyle t;
    t.points = kPoints;
    t.color = Color::white();
    t.halign = HAlign::center;
    canvas.text(x, y, text, t);
    canvas.sprite(kEditIcon, 0, x - ww - 60, y - 10, SpriteStyle{});
}

} // namespace sky::app
