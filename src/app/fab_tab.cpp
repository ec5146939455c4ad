#include "app/fab_tab.h"

#include "app/screen_code.h"

#include "app/fab_plus.h"
#include "app/screen_navigation.h"
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>

namespace sky::app {

void FabTab::on_create()
{
    image = kImage;
    image_index = index;
    image_speed = 0;
    angle = -105;
    opacity = 0;
    scale = 0;
}

void FabTab::on_begin_update()
{
    // Half the drawn width, itself scaled: an entry that is growing or shrinking is hit only
    // near its centre.
    radius = rt().sprites().info(image).width * scale / 2 * scale;
    Input& in = input();
    if (!in.pressed() && !in.released()) return;
    if (!hit(in.x(), in.y())) return;
    if (in.pressed()) in.consume_press();
    if (!in.released()) return;
    in.consume_release();
    close_current_screen(rt(), screen_for_code(index));
    if (auto* fab = dynamic_cast<FabPlus*>(rt().find(menu))) fab->fab_plus_tween(0);
}

bool FabTab::hit(double px, double py) const
{
    if (std::hypot(px - x, py - y) < radius) return true;
    // The label pill and the span up to the picture's centre: the entry is one target, as
    // drawn, at its current scale.
    const double s = std::max(scale, 0.0);
    if (s <= 0) return false;
    const double left = x + (-105 - rt().measure().text_width(label(), 28, true) - 6 * s) * s;
    return px > left && px < x && py > y - 30 * s && py < y + 30 * s;
}

void FabTab::on_timer(int i)
{
    if (i == 0) remove();
}

void FabTab::on_draw(Canvas& canvas)
{
    Widget::on_draw(canvas);
    const double s = std::max(scale, 0.0);
    const std::string text = label();
    const double lw = rt().measure().text_width(text, 28, true);
    canvas.round_rect(x + (-105 - lw - 6 * s) * s, y - 30 * s, x + (-105 + 6 * s) * s, y + 30 * s, 30 * s,
                      st().pal.col_base_dark);
    TextStyle style;
    style.points = 28;
    style.bold = true;
    style.color = Color::white();
    style.halign = HAlign::right;
    style.valign = VAlign::middle;
    style.scale = s;
    // Anchored where the pill's scaled inner edge lies, so the label stays in its pill while
    // the entry grows, overshoots and shrinks.
    canvas.text(x - 105 * s, y, text, style);
}

bool FabTab::describe(Accessible& out) const
{
    // Only while its menu stands open and it has grown enough to be hit.
    const auto* fab = dynamic_cast<const FabPlus*>(rt().find(menu));
    if (!fab || fab->selected != 1 || timer[0] >= 0 || scale < 0.5) return false;
    out = round_button(label(), x, y, radius);
    return true;
}

} // namespace sky::app
